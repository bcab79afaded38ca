/*
 * Gives the shared FBClient an older set of permission names and forms of callbacks. The
 * constructor fixes the client's policy and the permissions of its calls; the public methods shape
 * their parameters, log a hit for dialogs and uploads, and leave the request to the base class.
 * The overrides supply what differs in reading permissions, ending a session and reporting errors.
 */
#include "bvkit/old/BVFBV2.hpp"

#include <utility>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/Vocabulary.hpp"

namespace bvkit {
namespace {

constexpr const char* kBasic = "basic_info";

}  // namespace

BVFBV2::BVFBV2(const FBServices& services, BVFBConfig config)
    : FBClient(services, std::move(config),
               {.basicPermissions = {kBasic},
                .defaultTimeout = 300s,
                .callsBackLast = true,
                .alwaysPrintsFailures = true,
                .alwaysHearsSessionEnd = true},
               {.friends = {kBasic, "user_friends"},
                .scores = {kBasic, "publish_actions"},
                .deleteRequest = {kBasic, "publish_actions"}}) {}

void BVFBV2::login(LoginParams params) {
    requestLogin(std::move(params.permissions), [callback = std::move(params.callback)](FBEvent event) {
        // An event with a phase passes unchanged. Otherwise the response is reduced to its data
        // member, copied before the object around it is replaced.
        if (!event.phase) event.response = Json(engine::member(event.response, "data"));
        engine::call(callback, event);
    });
}

void BVFBV2::getPermissions(const PermissionsParams& params, FBRecordCallback callback) {
    fetchPermissions(params, passData(std::move(callback)));
}

void BVFBV2::showPostDialog(std::string name, const std::string& hit, PostParams params) {
    // The hit is sent before the request is made, so it counts the attempt and not the result.
    analytics_.sendSocialHit(kFBNetwork, hit);
    makeRequest(postDialog(std::move(name), {kBasic, "publish_stream"}, std::move(params.requestParams),
                           std::move(params.callback)));
}

void BVFBV2::postPhotoToUserAlbum(PostParams params) {
    analytics_.sendSocialHit(kFBNetwork, "Post Photo to Album");
    makeRequest(photoUpload({kBasic, "photo_upload"}, std::move(params.requestParams), std::move(params.callback)));
}

void BVFBV2::showRequestDialog(engine::SocialParams requestParams, FBTextCallback callback) {
    analytics_.sendSocialHit(kFBNetwork, "App Request");
    showAppRequests(std::move(requestParams), std::move(callback));
}

void BVFBV2::getUserFriendsWithApp(FBFriendsParams params) {
    // The filter below tests `installed`, so that field has to be asked for; the caller's other
    // fields are kept.
    params.fields.insert({"name", "installed"});
    params.filters = {{"installed", true}};
    getUserFriends(std::move(params));
}

std::set<std::string> BVFBV2::grantedIn(const Json& data) const {
    std::set<std::string> granted;
    if (!data.is_array() || data.empty()) return granted;
    for (const auto& [name, value] : data.front().items()) {
        // From a first entry {"a": 1, "b": false, "c": null} only "a" counts as granted. Later
        // entries are not read.
        if (value != false && !value.is_null()) granted.insert(name);
    }
    return granted;
}

// What is known of the player is forgotten whatever phase ended the session.
void BVFBV2::onSessionEnd(engine::SocialEvent::Phase /*phase*/) {
    forgetPlayer();
    forgetOwnPictures();
}

void BVFBV2::onErrorAnswer(const FBRequest& /*request*/, const std::string& answer) {
    analytics_.sendErrorHit("FB-Error: " + answer);
}

}  // namespace bvkit
