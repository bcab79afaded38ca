/// The first version of the social-network client: a plain queue without time-outs or checks of permissions, whose
/// callbacks get one shared response buffer. Scores and achievements go straight to the graph, beside the queue.
#pragma once

#include "bvkit/BVSocial/FBQueue.hpp"

namespace bvkit {

class BVFBV1 {
public:
    using Fields = std::map<std::string, std::string>;

    static FBPermissions defaultPermissions() {
        return {"basic_info", "publish_stream", "user_likes", "friends_likes", "publish_actions"};
    }

    BVFBV1(BVCore& core, BVSettingsFile& settings, BVFBConfig config);

    bool didLogin() const;
    /// A login that fails, and a logout, drop the waiting requests without their callbacks.
    void login(FBCallback callback = {}, FBPermissions permissions = defaultPermissions());
    void logout(FBCallback callback = {});

    /// Without a callback, an alert tells of a post that was made.
    void postToWall(Fields info, FBCallback callback = {}, const std::string& userId = kFBMe);
    void postPhotoToWall(Fields info, FBCallback callback = {}, const std::string& userId = kFBMe) {
        postToWall(std::move(info), std::move(callback), userId);
    }
    void postPhotoToUserAlbum(const std::string& description, engine::FileRef picture, FBCallback callback = {});
    void showDialog();
    /// The response is an empty list, whatever the network says.
    void likeObject(const std::string& objectId, FBCallback callback = {});

    void getPlatformInfo();
    void getUserInfo(FBCallback callback, const std::string& userId = kFBMe);
    void getUserFriends(FBCallback callback, const std::string& userId = kFBMe);
    void getUserFriendsWithApp(FBCallback callback, const std::string& userId = kFBMe);

    // Both call back even when they cannot post, for want of the player's id or the application's token.
    void setScore(double score, engine::Callback callback = {});
    void completeAchievement(const std::string& achievementURL, std::function<void(bool didComplete)> callback = {});

private:
    struct Request {
        FBRequest call;
        bool cleanbuffer = false;
        /// Its callback gets an error when it is dropped.
        bool mustCallBack = false;
    };

    void makeRequest(Request request);
    Request userRequest(FBCallback callback, const std::string& userId);
    void listFriends(std::string path, engine::Json filters, FBCallback callback);
    FBRequest::Rework keepReply();

    void fbListener(const engine::SocialEvent& event);
    void onError(const engine::SocialEvent& event);
    void onSessionEvent(const engine::SocialEvent& event);
    void onGraphAnswer(const engine::SocialEvent& answer);
    void callBack(const Request& request, const FBEvent& event);
    void finishCurrentRequest(bool isError = false);
    void startNext();

    void postToGraph(std::string edge, std::pair<std::string, std::string> field,
                     engine::HttpClient::Callback callback);

    BVCore& core_;
    BVSettingsFile& settings_;
    BVFBConfig config_;
    bool loggedIn_ = false;
    /// Kept only to be masked in alerts.
    std::string token_;
    std::optional<std::string> userId_;
    std::optional<Request> current_;
    std::deque<Request> waiting_;
    engine::Json buffer_;
    engine::Lifetime lifetime_;
};

}  // namespace bvkit
