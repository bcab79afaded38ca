/// The operations that the current social-network client shares with its second version: the user record, scores,
/// received app requests and pictures.
#pragma once

#include "bvkit/BVSocial/FBQueue.hpp"
#include "engine/core/FileRef.hpp"
#include "engine/net/Url.hpp"

namespace bvkit {

// Each gets nothing after a failure.
using FBRecordCallback = std::function<void(const std::optional<engine::Json>&)>;
using FBTextCallback = std::function<void(const std::optional<std::string>&)>;
using FBPictureCallback = std::function<void(const std::optional<engine::FileRef>&)>;

struct FBFriends {
    /// Absent after a failure.
    std::optional<engine::Json> list;
    /// Nothing was asked: the player did not log in, or kept the permission back.
    bool isError = false;
};

struct FBFriendsParams {
    std::string userId = kFBMe;
    FBFields fields;
    /// Field to the value that a friend must have in it.
    engine::Json filters;
    std::function<void(const FBFriends&)> callback;
};

struct FBPictureRequest {
    std::optional<std::string> type;
    /// In content units.
    std::optional<double> width;
    std::optional<double> height;
    engine::FormFields others;
};

struct FBUserPicture {
    engine::Json user;
    std::optional<engine::FileRef> picture;
};

class FBClient : public FBQueue {
public:
    struct UserParams {
        std::string userId = kFBMe;
        FBRecordCallback callback;
    };
    struct RequestsParams {
        std::string userId = kFBMe;
        FBFields fields;
        FBRecordCallback callback;
    };
    struct ScoreParams {
        std::string userId = kFBMe;
        double score = 0;
        FBCallback callback;
    };
    struct PictureParams {
        std::string userId = kFBMe;
        FBPictureRequest requestParams;
        bool invalidateCache = false;
        FBPictureCallback callback;
    };
    struct PicturesParams {
        std::vector<engine::Json> userList;
        FBPictureRequest requestParams;
        std::function<void(const std::vector<FBUserPicture>&)> callback;
    };

    void getPlatformInfo();
    void getUserInfo(UserParams params);

    void getScore(UserParams params);
    void deleteScore(ScoreParams params);

    void getReceivedRequests(RequestsParams params);
    /// For a request without an id, the callback runs inside the call.
    void deleteRequest(const engine::Json& request, FBTextCallback callback = {});

    /// Downloads into the temporary directory, beside the queue. A cached picture comes inside the call.
    void getPicture(PictureParams params);
    /// One user after the other, a step apart.
    void getUserListPictures(PicturesParams params);

protected:
    /// The permissions of the operations that need more than the basic ones.
    struct Needs {
        FBPermissions friends;
        FBPermissions scores;
        FBPermissions deleteRequest;
    };

    FBClient(const FBServices& services, BVFBConfig config, const Rules& rules, Needs needs);

    /// `edge` is "/friends" or its like.
    void listFriends(FBFriendsParams params, std::string edge);
    void postScore(ScoreParams params);
    void showAppRequests(engine::SocialParams params, FBTextCallback callback);
    /// A dialog that counts as cancelled unless its answer confirms a post.
    static FBRequest postDialog(std::string name, FBPermissions permissions, engine::SocialParams params,
                                FBCallback callback);
    static FBRequest photoUpload(FBPermissions permissions, engine::SocialParams params, FBCallback callback);
    /// Hands the "data" of a list's event on.
    static FBCallback passData(FBRecordCallback callback);
    void forgetOwnPictures();

private:
    void postWithToken(const FBPermissions& permissions, std::string pathBeforeToken, FBCallback callback);
    std::string picturePath(const PictureParams& params) const;
    void download(const engine::Json& address, const PictureParams& params);
    void deliverPicture(const FBPictureCallback& callback, const std::optional<engine::FileRef>& file);
    void nextPicture(std::shared_ptr<const PicturesParams> params, std::vector<FBUserPicture> pictures);

    FBPermissions basic_;
    Needs needs_;
    /// By user, then by type or size: the record with the picture's "url".
    std::map<std::string, std::map<std::string, engine::Json>> addresses_;
    /// By address.
    std::map<std::string, engine::FileRef> files_;
};

}  // namespace bvkit
