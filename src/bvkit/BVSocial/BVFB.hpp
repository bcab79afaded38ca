/// The client of the social network: logins, posts, invitations, friends and scores. If the player was logged in when
/// the last run ended, it logs in again by itself.
#pragma once

#include "bvkit/BVSocial/FBClient.hpp"

namespace bvkit {

class BVI18n;

class BVFB final : public FBClient {
public:
    static constexpr std::string_view kDataKey = "kBVFBData";

    static FBPermissions basicPermissions() { return {"public_profile"}; }

    struct LoginParams {
        FBPermissions permissions = basicPermissions();
        FBCallback callback;
        bool blockInterface = false;
    };
    struct WallParams {
        FBWallPost requestParams;
        FBCallback callback;
        bool blockInterface = true;
        std::string analytics = "BV-Post to Wall";
    };
    struct PostParams {
        engine::SocialParams requestParams;
        FBCallback callback;
        /// When absent, the operation's own choice.
        std::optional<bool> blockInterface;
        std::optional<std::string> analytics;
    };
    using FBQueue::PermissionsParams;

    BVFB(const FBServices& services, BVI18n& i18n, BVFBConfig config);

    /// On success the callback gets the event of the permissions fetch that follows.
    void login(LoginParams params);
    /// The response's "data" lists each "permission" with its "status". A cached event comes inside the call.
    void getPermissions(const PermissionsParams& params, FBCallback callback);

    /// The event is an error unless the post was made. Throws when one of the post's three texts is missing. On the
    /// simulator an alert stands for the post.
    void postToWall(WallParams params);
    void postPhotoToWall(WallParams params);
    void postPhotoToUserAlbum(PostParams params);
    void showDialog(PostParams params);
    void showMessageDialog(PostParams params);
    void showRequestDialog(engine::SocialParams requestParams, FBTextCallback callback = {});
    void showInviteFriendsWithoutAppDialog(engine::SocialParams requestParams, FBCallback callback = {});
    /// Tells the network that the player has completed the achievement at that address.
    void postAchievement(const std::string& url, FBCallback callback = {});

    void getUserFriends(FBFriendsParams params) { listFriends(std::move(params), "/friends"); }
    void getUserFriendsWithApp(FBFriendsParams params) { getUserFriends(std::move(params)); }
    void getUserFriendsWithoutApp(FBFriendsParams params) { listFriends(std::move(params), "/invitable_friends"); }

    /// While score sync is off, nothing is sent and the callback never runs.
    void setScore(ScoreParams params);
    /// Switching it on may ask for the permission to publish. The callback gets the outcome, in a later step.
    void setEnableScoreSync(std::optional<bool> enabled, std::function<void(bool)> callback);
    bool getEnableScoreSync() const;

    void openBelvokFBPage();

    /// The name of the build's store for a text's "%{store_name}", unless `options` give one.
    void completeStoreName(TranslationOptions& options) const;

private:
    std::set<std::string> grantedIn(const engine::Json& data) const override;
    void onLoginFailure(const FBRequest& request) override;
    void onSessionEnd(engine::SocialEvent::Phase phase) override;
    void onErrorAnswer(const FBRequest& request, const std::string& answer) override;

    std::string nameInStore(std::string_view what) const;
    FBWallPost localized(FBWallPost post) const;
    void post(FBRequest request, bool blockInterface, std::optional<std::string> analytics);
    void storeScoreSync(std::optional<bool> enabled);

    BVI18n& i18n_;
};

}  // namespace bvkit
