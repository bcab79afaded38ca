/*
 * Saves what the client fetches and lets the data store announce it. Answers of the user, friends,
 * picture and inbound request fetches pass through storeResult, which refuses unusable values,
 * while the login state is announced without being saved. Public operations and login answers
 * check active_, so the service must be started first, and an answer that comes after a stop
 * changes nothing. Deleting a request acts on both the network and the saved list.
 */
#include "bvkit/BVSocial/BVFBService.hpp"

#include <algorithm>
#include <utility>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVSocial/BVFB.hpp"
#include "bvkit/BVStorage/RecordShape.hpp"

namespace bvkit {
namespace {

using engine::Directory;
using engine::member;

// The first four names are keys in the saved data and also the last part of their notifications.
// Changing one would orphan saved data and break listeners.
constexpr const char* kUserInfo = "userInfo";
constexpr const char* kInboundRequests = "inboundRequests";
constexpr const char* kPictures = "pictures";
constexpr const char* kFriendsList = "friendsList";
// Has no entry in storeConfig, because the login state is announced but not saved.
constexpr const char* kLoggedIn = "loggedIn";
constexpr const char* kHitCategory = "BV-FacebookService";

BVAsyncDataConfig storeConfig(BVFBServiceConfig config) {
    return {.filename = std::move(config.filename),
            .dataNotifications = {{kUserInfo, {}}, {kInboundRequests, {}}, {kPictures, {}}, {kFriendsList, {}}},
            .notificationsPrefix = std::move(config.notificationsPrefix),
            .shouldNotifyNils = config.shouldNotifyNils,
            .staticFields = true};
}

// Refuses empty containers, plain values and records flagged as errors: {"id": "7"} passes, while
// {} and {"isError": true} do not.
bool isUsableRecord(const Json& record) {
    return record.is_structured() && !record.empty() && !engine::boolAt(record, "isError").value_or(false);
}

// These names are written into the saved picture records, so changing one affects data that is
// already on disk.
const char* directoryName(Directory directory) {
    switch (directory) {
        case Directory::Caches: return "CachesDirectory";
        case Directory::Documents: return "DocumentsDirectory";
        case Directory::Resources: return "ResourceDirectory";
        case Directory::Temporary: return "TemporaryDirectory";
    }
    return "";
}

// A lookup that throws counts as a missing file, so one bad record cannot stop the broadcast.
bool isInTemporaryDirectory(const engine::Files& files, const Json& picture) {
    try {
        const std::optional<std::string> filename = engine::textAt(picture, "filename");
        return filename && files.exists(*filename, Directory::Temporary);
    } catch (const engine::Error&) {
        return false;
    }
}

/// A request without a sender repeats nothing; data that is no JSON is compared as it stands.
bool repeats(const Json& request, const Json& earlier) {
    const auto senderOf = [](const Json& of) { return FBGraph::idOf(member(of, "from")); };
    const auto dataOf = [](const Json& of) {
        // Comparing parsed values makes {"a":1} and { "a": 1 } equal although their texts differ.
        return engine::parseJson(engine::textAt(of, "data").value_or("")).value_or(member(of, "data"));
    };
    return senderOf(request) && senderOf(request) == senderOf(earlier) && dataOf(request) == dataOf(earlier);
}

}  // namespace

BVFBService::BVFBService(BVCore& core, BVTableToDisk& store, BVAnalytics& analytics, BVFB& client,
                         BVFBServiceConfig config)
    : core_(core), analytics_(analytics), client_(client), data_(core, store, storeConfig(std::move(config))) {}

// A second start does nothing, which keeps it from restoring over newer data. The type check reads
// the restored data and so has to follow the restore.
void BVFBService::start() {
    if (std::exchange(active_, true)) return;
    data_.restoreLocalData();
    reportWrongTypes(data_.store(), data_.config().filename, data_.getLocalData(), {{kUserInfo, {{"name", ""}}}});
}

// Without a preceding start there is nothing to save, and hibernating is skipped.
void BVFBService::stop() {
    if (std::exchange(active_, false)) data_.hibernateData();
}

void BVFBService::connect() {
    if (active_) client_.login({.callback = lifetime_.guard([this](const FBEvent& event) { onFacebookLogin(event); })});
}

void BVFBService::disconnect() {
    if (active_) client_.logout(lifetime_.guard([this](const FBEvent&) { onFacebookLogout(); }));
}

// The service may have been stopped while the login was under way, hence the second check of
// active_. A failed login is announced too, as false, so that waiting screens get an answer.
void BVFBService::onFacebookLogin(const FBEvent& response) {
    if (!active_) return;
    const bool loggedIn = !response.isError && client_.isLoggedIn();
    if (loggedIn) {
        fetchUserInfo();
        analytics_.sendEventHit(kHitCategory, "Just Connected");
    }
    announceLogin(loggedIn);
}

// The data is cleared before the announcement, so a listener that looks at the store on hearing
// false no longer finds the old player's data.
void BVFBService::onFacebookLogout() {
    if (!active_) return;
    data_.clearLocalDataAndSave();
    announceLogin(false);
    analytics_.sendEventHit(kHitCategory, "Just Disconnected");
}

void BVFBService::announceLogin(bool loggedIn) {
    data_.notifyWithPrefix({kLoggedIn}, loggedIn, kLoggedIn);
}

void BVFBService::broadcastCurrentState() {
    if (!active_) return;
    // Files in the temporary directory can vanish between runs, so the records are filtered before
    // anything is announced. With a file for user "7" and none for "9", just "7" stays.
    if (const Json& stored = data_.getLocalData(kPictures); !stored.is_null()) {
        Json remaining = Json::object();
        for (const auto& [userId, picture] : stored.items()) {
            if (isInTemporaryDirectory(core_.runtime.files(), picture)) remaining[userId] = picture;
        }
        data_.writeLocalDataAndSave(kPictures, std::move(remaining));
    }
    data_.notifyAllCurrentData();
}

// Accepts three kinds of value: a plain one, such as the false of a failed fetch; an empty list of
// friends, which is a valid answer; and a usable record. Anything else leaves the saved value as
// it was, so {} for the user info changes nothing.
void BVFBService::storeResult(const char* key, Json value) {
    const bool noFriends = key == std::string_view(kFriendsList) && value == Json::array();
    const bool plain = value.is_primitive() && !value.is_null();
    if (active_ && (plain || noFriends || isUsableRecord(value))) data_.writeLocalDataAndSave(key, std::move(value));
}

void BVFBService::fetchUserInfo() {
    if (!active_) return;
    client_.getUserInfo({.callback = lifetime_.guard([this](const std::optional<Json>& user) {
        storeResult(kUserInfo, user.value_or(false));
    })});
}

// An error leaves the saved list alone; an answer without error and without a list saves false.
void BVFBService::fetchUserFriendsList(FBFields fields) {
    if (!active_) return;
    client_.getUserFriendsWithApp(
        {.fields = std::move(fields), .callback = lifetime_.guard([this](const FBFriends& got) {
             if (!got.isError) storeResult(kFriendsList, got.list.value_or(false));
         })});
}

// Taken from the saved user info, so there is no id until that has been fetched or restored.
std::optional<std::string> BVFBService::playerId() const {
    return FBGraph::idOf(data_.getLocalData(kUserInfo));
}

void BVFBService::fetchPicture(const PictureParams& params) {
    if (!active_) return;
    // The id is settled now and travels with the callback, so the picture is filed under the user
    // it was asked for. If the id is still unknown, the client is asked for kFBMe and storePicture
    // looks the id up again.
    PictureParams asked = params;
    if (!asked.userId) asked.userId = playerId();
    client_.getPicture({.userId = asked.userId.value_or(kFBMe),
                        .requestParams = {.width = asked.width, .height = asked.height},
                        .callback = lifetime_.guard([this, asked](const std::optional<engine::FileRef>& file) {
                            if (file) storePicture(asked, *file);
                        })});
}

// Keeps one picture per user: a new size replaces the old record. The whole map is read, changed
// and written back, because the store saves by key.
void BVFBService::storePicture(const PictureParams& params, const engine::FileRef& file) {
    Json pictures = data_.getLocalData(kPictures);
    if (!pictures.is_object()) pictures = Json::object();
    pictures[params.userId.value_or(playerId().value_or(""))] = {{"filename", file.filename},
                                                                 {"directory", directoryName(file.baseDirectory)},
                                                                 {"width", params.width},
                                                                 {"height", params.height}};
    storeResult(kPictures, std::move(pictures));
}

void BVFBService::fetchInboundRequests(bool filterDuplicatedRequests) {
    if (!active_) return;
    const auto onList = [this, filterDuplicatedRequests](std::optional<Json> requests) {
        if (!requests || !requests->is_array()) return;
        // Repeats are removed first, so the loop below sees each remaining request once.
        if (filterDuplicatedRequests) deleteDuplicates(*requests);
        Json kept = Json::array();
        for (const Json& request : *requests) {
            if (member(request, "data").is_null()) {
                // Also takes the request out of the saved list, which the new list then replaces.
                deleteRequest(request);
            } else {
                kept.push_back(request);
            }
        }
        storeResult(kInboundRequests, std::move(kept));
    };
    client_.getReceivedRequests({.callback = lifetime_.guard(onList)});
}

// Walks from the back and compares with earlier entries, so the first of several repeats survives
// and erasing does not shift entries still to be visited. Of A, B, A, A the last two go, and A, B
// remain. An empty list skips the loop.
void BVFBService::deleteDuplicates(Json& requests) {
    for (auto at = requests.size(); at-- > 0;) {
        const auto request = requests.begin() + static_cast<std::ptrdiff_t>(at);
        if (std::none_of(requests.begin(), request, [&](const Json& earlier) { return repeats(*request, earlier); })) {
            continue;
        }
        // Must come before the erase, which invalidates the iterator.
        deleteRequest(*request);
        requests.erase(request);
    }
}

// While the service is inactive the callback is dropped without being run.
void BVFBService::sendRequest(engine::SocialParams request, FBTextCallback callback) {
    if (active_) client_.showRequestDialog(std::move(request), std::move(callback));
}

// The saved copy goes at once, without waiting for the network's answer. Empty or error-flagged
// requests are ignored.
void BVFBService::deleteRequest(const Json& request, FBTextCallback callback, bool doNotDeleteLocal) {
    if (!active_ || !isUsableRecord(request)) return;
    const std::optional<std::string> id = FBGraph::idOf(request);
    client_.deleteRequest(request, std::move(callback));
    if (doNotDeleteLocal) return;

    Json stored = data_.getLocalData(kInboundRequests);
    if (!stored.is_array()) stored = Json::array();
    const auto same = std::ranges::find(stored, id, FBGraph::idOf);
    if (same != stored.end()) stored.erase(same);
    // Written directly because storeResult would refuse the empty list left after the last request
    // is removed.
    data_.writeLocalDataAndSave(kInboundRequests, std::move(stored));
}

void BVFBService::deleteAllInboundRequests() {
    if (!active_) return;
    // A copy, because the saved list is replaced while the loop runs.
    const Json stored = data_.getLocalData(kInboundRequests);
    for (const Json& request : stored) {
        // The last argument leaves the saved list to this method, so deleteRequest does not search
        // it for each request.
        deleteRequest(request, {}, true);
        data_.writeLocalDataAndSave(kInboundRequests, Json::array());
    }
}

}  // namespace bvkit
