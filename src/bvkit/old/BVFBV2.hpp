/// The second version of the social-network client. It has the older names of permissions, sends posts as it is given
/// them, counts a hit for every attempt, and never logs in by itself.
#pragma once

#include "bvkit/BVSocial/FBClient.hpp"

namespace bvkit {

class BVFBV2 final : public FBClient {
public:
    static FBPermissions defaultPermissions() {
        return {"basic_info", "user_likes", "friends_likes", "publish_stream", "publish_actions"};
    }

    struct LoginParams {
        FBPermissions permissions = defaultPermissions();
        FBCallback callback;
    };
    struct PostParams {
        engine::SocialParams requestParams;
        FBCallback callback;
    };
    using FBQueue::PermissionsParams;

    BVFBV2(const FBServices& services, BVFBConfig config);

    /// On success the event's response is the data of the permissions answer.
    void login(LoginParams params);
    /// The first entry of the list holds the permissions by name. A cached list comes inside the call.
    void getPermissions(const PermissionsParams& params, FBRecordCallback callback);

    void postToWall(PostParams params) { showPostDialog("feed", "Post to Wall", std::move(params)); }
    void postPhotoToWall(PostParams params) { postToWall(std::move(params)); }
    void showDialog(PostParams params) { showPostDialog("feed", "Show Dialog", std::move(params)); }
    void showMessageDialog(PostParams params) { showPostDialog("send", "Send Message", std::move(params)); }
    void postPhotoToUserAlbum(PostParams params);
    void showRequestDialog(engine::SocialParams requestParams, FBTextCallback callback = {});

    void getUserFriends(FBFriendsParams params) { listFriends(std::move(params), "/friends"); }
    /// Its own filter takes the place of the caller's.
    void getUserFriendsWithApp(FBFriendsParams params);
    void setScore(ScoreParams params) { postScore(std::move(params)); }

private:
    std::set<std::string> grantedIn(const engine::Json& data) const override;
    void onSessionEnd(engine::SocialEvent::Phase phase) override;
    void onErrorAnswer(const FBRequest& request, const std::string& answer) override;

    void showPostDialog(std::string name, const std::string& hit, PostParams params);
};

}  // namespace bvkit
