/*
 * Turns the game's social operations into requests for the base client, and keeps the player's
 * choice about score sync in the settings. Wall posts have their texts checked and translated,
 * become dialog fields and, like the album upload and the other dialogs sent through post(),
 * receive their interface blocking and analytics label before makeRequest takes them. The
 * overridden hooks give the base client the set of granted permissions and turn login failures,
 * session ends and error answers into analytics hits. Score sync falls back on the permission to
 * publish when no choice is stored.
 */
#include "bvkit/BVSocial/BVFB.hpp"

#include <utility>

#include <fmt/format.h>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVI18n/BVI18nFormats.hpp"
#include "bvkit/BVSocial/DummyBVFB.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/System.hpp"

namespace bvkit {
namespace {

using Phase = engine::SocialEvent::Phase;

constexpr const char* kScoreSync = "enabledScoreSync";

FBPermissions publishing() {
    return {"public_profile", "publish_actions"};
}

// Phases other than Logout and LoginCancelled all count as a failed login, so a new phase would be
// reported as "loginFailed" until it gets its own case.
std::string_view phaseName(Phase phase) {
    if (phase == Phase::Logout) return "logout";
    return phase == Phase::LoginCancelled ? "loginCancelled" : "loginFailed";
}

// The further fields go in first and the four named ones over them: a link in both places ends up
// as the post's own, while an absent one leaves the value from others in place.
engine::SocialParams dialogFields(const FBWallPost& post) {
    engine::SocialParams params{.fields = post.others};
    for (const auto& [name, value] : {std::pair{"name", &post.name},
                                      {"caption", &post.caption},
                                      {"link", &post.link},
                                      {"description", &post.description}}) {
        if (*value) params.fields[name] = **value;
    }
    return params;
}

// Looks for the cancel code first, then for any other numeric code, and lastly for the word
// "success". An answer with neither a code nor that word is an error without a code.
std::optional<FBEvent::Error> invitationError(const std::string& answer) {
    constexpr std::string_view kCode = "error_code=";
    if (answer.find("error_code=4201") != std::string::npos) return {{"4201", "User cancelled the Dialog flow"}};
    // A code marker with no digits after it is passed over and the search goes on behind it. For
    // "error_code=&error_code=100" the first round finds no digits and the second returns "100".
    for (auto at = answer.find(kCode); at != std::string::npos; at = answer.find(kCode, at + 1)) {
        const auto from = at + kCode.size();
        // When the digits run to the end of the answer, the search gives npos; the length is then
        // huge and substr cuts it at the end of the text.
        const std::string digits = answer.substr(from, answer.find_first_not_of("0123456789", from) - from);
        if (!digits.empty()) return {{digits, "See error code"}};
    }
    if (answer.find("success") == std::string::npos) return {{std::nullopt, "Unknown error"}};
    return std::nullopt;
}

}  // namespace

// Reconnecting comes last, when the base client, the translations and the data record are in
// place. The login asks for the basic permissions, has no callback and leaves the interface free.
BVFB::BVFB(const FBServices& services, BVI18n& i18n, BVFBConfig configuration)
    : FBClient(
          services, std::move(configuration),
          {.basicPermissions = basicPermissions(), .defaultTimeout = 30s, .stripsVersion = true},
          {.friends = {"public_profile", "user_friends"}, .scores = publishing(), .deleteRequest = basicPermissions()}),
      i18n_(i18n) {
    if (settings_.read(kDataKey).is_null()) settings_.write(kDataKey, Json::object());
    if (didLogin() && !config().dontReconnectOnStart) login({});
}

void BVFB::login(LoginParams params) {
    requestLogin(std::move(params.permissions), std::move(params.callback), params.blockInterface);
}

void BVFB::getPermissions(const PermissionsParams& params, FBCallback callback) {
    fetchPermissions(params, std::move(callback));
}

// Both ways translate the texts exactly once: here for the simulator's alert, and in
// postPhotoToWall for the real dialog.
void BVFB::postToWall(WallParams params) {
    if (!core_.platform.simulator) return postPhotoToWall(std::move(params));
    DummyBVFB::postToWall(core_, localized(params.requestParams), params.analytics, std::move(params.callback));
}

// The three texts are required before translation, so a missing one throws before any request is
// made. The link may be absent.
void BVFB::postPhotoToWall(WallParams params) {
    const FBWallPost& wall = params.requestParams;
    engine::require(wall.name && wall.caption && wall.description,
                    "ERROR : BVFB : postToWall - missing required fields 'name', 'caption' or 'description'.");
    post(postDialog("feed", basicPermissions(), dialogFields(localized(wall)), std::move(params.callback)),
         params.blockInterface, params.analytics);
}

// An upload blocks the interface unless the caller says otherwise; the dialogs below leave it free
// by default.
void BVFB::postPhotoToUserAlbum(PostParams params) {
    post(photoUpload(publishing(), std::move(params.requestParams), std::move(params.callback)),
         params.blockInterface.value_or(true), params.analytics.value_or("BV-Post Photo to Album"));
}

void BVFB::showDialog(PostParams params) {
    post(postDialog("feed", publishing(), std::move(params.requestParams), std::move(params.callback)),
         params.blockInterface.value_or(false), std::nullopt);
}

void BVFB::showMessageDialog(PostParams params) {
    post(postDialog("send", publishing(), std::move(params.requestParams), std::move(params.callback)),
         params.blockInterface.value_or(false), params.analytics.value_or("BV-Send Message"));
}

// The configured app id replaces an app_id given by the caller.
void BVFB::showRequestDialog(engine::SocialParams requestParams, FBTextCallback callback) {
    requestParams.fields["app_id"] = config().appId.value_or("");
    showAppRequests(std::move(requestParams), std::move(callback));
}

void BVFB::showInviteFriendsWithoutAppDialog(engine::SocialParams requestParams, FBCallback callback) {
    requestParams.fields["app_id"] = config().appId.value_or("");
    requestParams.fields["filters"] = "app_non_users";
    // The dialog answers with text, not JSON, so the outcome is read out of the string. The
    // response must hold a string here, and isError is derived from error so that the two agree.
    const auto judge = [](FBEvent& event, FBRequest&) {
        event.error = invitationError(event.response.get<std::string>());
        event.isError = event.error.has_value();
        return true;
    };
    makeRequest({.type = FBRequest::Type::ShowDialog,
                 .path = "apprequests",
                 .params = std::move(requestParams),
                 .processResponse = judge,
                 .callback = std::move(callback)});
}

void BVFB::postAchievement(const std::string& url, FBCallback callback) {
    makeRequest({.permissions = publishing(),
                 .path = "me/achievements",
                 .httpMethod = engine::HttpMethod::Post,
                 .params = {.fields = {{"achievement", url}}},
                 .processResponse = decodeJson,
                 .callback = std::move(callback)});
}

// The stored choice is read at each call, so switching sync off takes effect with the next score.
void BVFB::setScore(ScoreParams params) {
    if (getEnableScoreSync()) postScore(std::move(params));
}

// Switching on without the permission to publish goes through a login first; all other cases are
// stored at once. An absent value removes the stored choice instead of storing false.
void BVFB::setEnableScoreSync(std::optional<bool> enabled, std::function<void(bool)> callback) {
    const bool wanted = enabled.value_or(false);
    if (wanted && !holds(publishing())) {
        // The login event itself is ignored, since a login can succeed while the player declines
        // to publish. What counts is whether the permission is held afterwards: if declined, false
        // is stored and reported.
        return requestLogin(publishing(), [this, callback = std::move(callback)](const FBEvent&) {
            storeScoreSync(holds(publishing()));
            engine::call(callback, getEnableScoreSync());
        });
    }
    storeScoreSync(enabled);
    // Waiting for the next step keeps the callback from running inside this call, as it would not
    // on the login path either.
    core_.runtime.timers().nextStep([callback = std::move(callback), wanted] { engine::call(callback, wanted); });
}

// A stored choice wins, even a false one with the permission granted. Without one, sync is on
// exactly when the permission to publish is held.
bool BVFB::getEnableScoreSync() const {
    return engine::boolAt(settings_.read(kDataKey), kScoreSync).value_or(holds(publishing()));
}

// Erasing first makes an absent value mean "no choice"; the record's other keys are kept.
void BVFB::storeScoreSync(std::optional<bool> enabled) {
    Json data = settings_.read(kDataKey);
    if (!data.is_object()) data = Json::object();
    data.erase(kScoreSync);
    if (enabled) data[kScoreSync] = *enabled;
    settings_.write(kDataKey, std::move(data), Save::Deferred);
}

void BVFB::openBelvokFBPage() {
    if (!core_.platform.android && !core_.platform.ios) return;
    auto& system = core_.runtime.device().get<engine::System>();
    // The network's application needs a different link form on each platform. The web page is the
    // fallback when the system cannot open that link.
    const std::string link = (core_.platform.android ? "fb://page/" : "fb://profile/") + config().pageId;
    if (!system.openUrl(link) && !config().pageUrl.empty()) system.openUrl(config().pageUrl);
}

// Entries with another status are left out: public_profile "granted" and publish_actions
// "declined" give a set with public_profile alone.
std::set<std::string> BVFB::grantedIn(const Json& data) const {
    std::set<std::string> granted;
    for (const Json& entry : data) {
        const std::optional<std::string> name = engine::textAt(entry, "permission");
        if (name && engine::textAt(entry, "status") == "granted") granted.insert(*name);
    }
    return granted;
}

// A request without an analytics label fails silently here, whereas onErrorAnswer reports it under
// "Unk".
void BVFB::onLoginFailure(const FBRequest& request) {
    if (request.analytics) analytics_.sendErrorHit("FB-Request Failed (Login Failure): " + *request.analytics);
}

// Pictures of the player are dropped because the next login may be another person's. A plain
// logout is also sent as a hit, "FB-Error (Login): logout".
void BVFB::onSessionEnd(Phase phase) {
    forgetOwnPictures();
    analytics_.sendErrorHit(fmt::format("FB-Error (Login): {}", phaseName(phase)));
}

void BVFB::onErrorAnswer(const FBRequest& request, const std::string& answer) {
    analytics_.sendErrorHit(fmt::format("FB-Error ({}): {}", request.analytics.value_or("Unk"), answer));
}

// Builds the translation key from its parts: "Store" gives "BVFB Store Amazon" in the Amazon store
// and "BVFB Store Default" in all others.
std::string BVFB::nameInStore(std::string_view what) const {
    const bool amazon = core_.storeSelector.getCurrentStore() == StoreKind::Amazon;
    return i18n_.t(fmt::format("BVFB {} {}", what, amazon ? "Amazon" : "Default"));
}

// try_emplace keeps a store_name that the caller has already set.
void BVFB::completeStoreName(TranslationOptions& options) const {
    options.values.try_emplace("store_name", nameInStore("Store"));
}

// Works on its own copy, so the caller's post keeps its translation keys. The placeholders must be
// filled before the table is translated: the store's name for the description, the device's for
// the caption.
FBWallPost BVFB::localized(FBWallPost post) const {
    completeStoreName(post.descriptionOptions);
    post.captionOptions.values.try_emplace("device_name", nameInStore("Device"));
    return i18n_.localizeTable(formats::FacebookShare, std::move(post));
}

void BVFB::post(FBRequest request, bool blockInterface, std::optional<std::string> analytics) {
    request.blockInterface = blockInterface;
    request.analytics = std::move(analytics);
    makeRequest(std::move(request));
}

}  // namespace bvkit
