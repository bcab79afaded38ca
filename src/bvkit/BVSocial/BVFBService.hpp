/// Keeps the player's social data from run to run and announces each change, so that screens never talk to the network
/// themselves. Until it is started, and after it is stopped, every operation does nothing.
#pragma once

#include <optional>
#include <string>

#include "bvkit/BVSocial/FBClient.hpp"
#include "bvkit/BVStorage/BVAsyncData.hpp"

namespace bvkit {

class BVFB;

/// Followed by "userInfo", "inboundRequests", "pictures", "friendsList" or "loggedIn"; carries the value and that key.
/// A value that is gone is null, and that of a failed user or friends fetch is false.
inline constexpr Signal<engine::Json, std::string> kFacebookService{"kFacebookService"};

struct BVFBServiceConfig {
    std::string filename = "bvfbservice.json";
    Crumbs notificationsPrefix{std::string(kFacebookService.name)};
    bool shouldNotifyNils = true;
};

class BVFBService {
public:
    struct PictureParams {
        /// The player's when absent.
        std::optional<std::string> userId;
        double width = 40;
        double height = 40;
    };

    BVFBService(BVCore& core, BVTableToDisk& store, BVAnalytics& analytics, BVFB& client,
                BVFBServiceConfig config = {});

    /// Restores the saved data.
    void start();
    /// Saves the data and empties the store.
    void stop();
    bool active() const { return active_; }
    const BVAsyncData& asyncData() const { return data_; }

    void connect();
    /// Forgets the player's data, however the logout ends.
    void disconnect();
    /// Announces every data key, without the pictures whose files are gone.
    void broadcastCurrentState();

    void fetchUserInfo();
    void fetchUserFriendsList(FBFields fields = {});
    void fetchPicture(const PictureParams& params);
    /// Requests without data are deleted, and so, if asked, are those that repeat an earlier one of their sender.
    void fetchInboundRequests(bool filterDuplicatedRequests = false);

    void sendRequest(engine::SocialParams request, FBTextCallback callback = {});
    void deleteRequest(const engine::Json& request, FBTextCallback callback = {}, bool doNotDeleteLocal = false);
    void deleteAllInboundRequests();

private:
    void onFacebookLogin(const FBEvent& response);
    void onFacebookLogout();
    void announceLogin(bool loggedIn);
    void storeResult(const char* key, engine::Json value);
    void storePicture(const PictureParams& params, const engine::FileRef& file);
    void deleteDuplicates(engine::Json& requests);
    std::optional<std::string> playerId() const;

    BVCore& core_;
    BVAnalytics& analytics_;
    BVFB& client_;
    BVAsyncData data_;
    bool active_ = false;
    engine::Lifetime lifetime_;
};

}  // namespace bvkit
