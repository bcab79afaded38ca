/*
 * Turns operations into requests for the queue of the base class, with a `processResponse` that
 * judges or decodes the answer and often an adapter, `passText` or `passData`, that reduces the
 * event to what the caller wants. Operations that put the token in their path go through
 * `checkSession` first, and without a token they fail with no request made. Pictures take two
 * stages, first the address and then the file, cached in `addresses_` and `files_`; the address
 * record's "url" links the two.
 */
#include "bvkit/BVSocial/FBClient.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include <fmt/format.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/net/Digest.hpp"
#include "engine/render/Display.hpp"

namespace bvkit {
namespace {

using engine::call;
using engine::Directory;
using engine::FileRef;
using engine::toText;

// The error flag is tested first because a failed event's response need not be text. On success it
// must be a string, or `get` throws.
FBCallback passText(FBTextCallback callback) {
    return [callback = std::move(callback)](const FBEvent& event) {
        call(callback, event.isError ? std::nullopt : std::optional(event.response.get<std::string>()));
    };
}

// Names the cache entry within one user's addresses: the type "large" gives "pictureURL_large".
// Sizes stay in content units here; only `picturePath` turns them into pixels.
std::string pictureKey(const FBPictureRequest& request) {
    if (request.type) return "pictureURL_" + *request.type;
    if (!request.width || !request.height) return "pictureURL";
    return fmt::format("pictureURL_{}x{}", toText(*request.width), toText(*request.height));
}

/// The address comes from outside, so its last segment names the file only when that is harmless.
std::string fileNameFor(const std::string& url) {
    constexpr std::size_t kLongestName = 200;
    const std::string path = engine::parseUrl(url).path;
    // Without a slash `rfind` gives `npos`, and adding 1 wraps round to 0, so the whole path is
    // taken.
    const std::string name = path.substr(path.rfind('/') + 1);
    // The parameter is unsigned because `std::isalnum` is undefined for negative values, which a
    // plain char can hold.
    const auto isPlain = [](unsigned char c) { return std::isalnum(c) != 0 || c == '.' || c == '-' || c == '_'; };
    const bool plain =
        !name.empty() && name.size() <= kLongestName && name.front() != '.' && std::ranges::all_of(name, isPlain);
    // "/a/b.jpg" keeps the name "b.jpg". "/a/" leaves an empty name, so the file is named by the
    // digest of the whole address, as it is for "..", which starts with a dot.
    return plain ? name : engine::sha1Hex(url);
}

}  // namespace

FBClient::FBClient(const FBServices& services, BVFBConfig config, const Rules& rules, Needs needs)
    : FBQueue(services, std::move(config), rules), basic_(rules.basicPermissions), needs_(std::move(needs)) {}

void FBClient::getPlatformInfo() {
    makeRequest({.path = "platform"});
}

void FBClient::getUserInfo(UserParams params) {
    makeRequest({.permissions = basic_,
                 .path = FBGraph::path(params.userId),
                 .processResponse = decodeJson,
                 .callback = [callback = std::move(params.callback)](const FBEvent& event) {
                     // A null record counts as a failure too, so a caller that gets a value never
                     // gets null.
                     const bool failed = event.isError || event.response.is_null();
                     call(callback, failed ? std::nullopt : std::optional<Json>(event.response));
                 }});
}

void FBClient::listFriends(FBFriendsParams params, std::string edge) {
    checkSession(needs_.friends, [this, params = std::move(params), edge = std::move(edge)](const auto& token) {
        // Only a missing token sets `isError`. A request that fails later gives an absent list
        // with `isError` still false.
        if (!token) return call(params.callback, FBFriends{.isError = true});
        const std::string fields = params.fields.empty() ? "" : FBGraph::fieldsQuery(params.fields) + '&';
        makeRequest({.permissions = needs_.friends,
                     .path = FBGraph::path(params.userId, edge + '?' + fields + *token),
                     .processResponse = collectPages(params.filters),
                     .callback = passData([callback = params.callback](const std::optional<Json>& list) {
                         call(callback, FBFriends{.list = list});
                     })});
    });
}

void FBClient::getScore(UserParams params) {
    makeRequest({.path = FBGraph::path(params.userId, "/scores"),
                 .processResponse = collectPages(),
                 .callback = passData(std::move(params.callback))});
}

void FBClient::postScore(ScoreParams params) {
    // The query ends with "&" because `postWithToken` appends the token directly to it.
    const std::string query = "/scores?score=" + engine::urlEscape(toText(params.score)) + '&';
    postWithToken(needs_.scores, FBGraph::path(params.userId, query), std::move(params.callback));
}

void FBClient::deleteScore(ScoreParams params) {
    postWithToken(needs_.scores, FBGraph::path(params.userId, "/scores?method=delete&"), std::move(params.callback));
}

void FBClient::getReceivedRequests(RequestsParams params) {
    const std::string query = params.fields.empty() ? "" : '?' + FBGraph::fieldsQuery(params.fields);
    makeRequest({.path = FBGraph::path(params.userId, "/apprequests" + query),
                 .processResponse = collectPages(),
                 .callback = passData(std::move(params.callback))});
}

void FBClient::deleteRequest(const Json& request, FBTextCallback callback) {
    const std::optional<std::string> id = FBGraph::idOf(request);
    if (!id) return call(callback, std::nullopt);
    // The deletion travels as a POST, with the real method named in the query.
    postWithToken(needs_.deleteRequest, FBGraph::path(*id, "?method=delete&"), passText(std::move(callback)));
}

void FBClient::showAppRequests(engine::SocialParams params, FBTextCallback callback) {
    makeRequest({.type = FBRequest::Type::ShowDialog,
                 .path = "apprequests",
                 .params = std::move(params),
                 .callback = passText(std::move(callback))});
}

// Only builds the request, as `photoUpload` does; nothing is queued until the caller hands it on.
FBRequest FBClient::postDialog(std::string name, FBPermissions permissions, engine::SocialParams params,
                               FBCallback callback) {
    const auto judge = [](FBEvent& event, FBRequest& request) {
        // The dialog's answer has to be a string here, or `get_ref` throws.
        const auto& answer = event.response.get_ref<const std::string&>();
        if (answer.find("success?post_id") != std::string::npos) return decodeJson(event, request);
        // Replaces the whole event, so an adapter such as `passText` sees the error flag and
        // passes on nothing.
        event = {.isError = true, .response = "User cancelled"};
        return true;
    };
    return {.type = FBRequest::Type::ShowDialog,
            .permissions = std::move(permissions),
            .path = std::move(name),
            .params = std::move(params),
            .processResponse = judge,
            .callback = std::move(callback)};
}

FBRequest FBClient::photoUpload(FBPermissions permissions, engine::SocialParams params, FBCallback callback) {
    return {.permissions = std::move(permissions),
            .path = "me/photos",
            .httpMethod = engine::HttpMethod::Post,
            .params = std::move(params),
            .processResponse = decodeJson,
            .callback = std::move(callback)};
}

FBCallback FBClient::passData(FBRecordCallback callback) {
    return [callback = std::move(callback)](const FBEvent& event) {
        call(callback, event.isError ? std::nullopt : std::optional<Json>(engine::member(event.response, "data")));
    };
}

// Expects a path that already ends in "?" or "&", since the token is joined to it unchanged. The
// callback runs once with an error when there is no token, and otherwise goes along with the
// request.
void FBClient::postWithToken(const FBPermissions& permissions, std::string pathBeforeToken, FBCallback callback) {
    checkSession(permissions, [this, permissions, path = std::move(pathBeforeToken),
                               callback = std::move(callback)](const std::optional<std::string>& token) {
        if (!token) return call(callback, FBEvent{.isError = true});
        makeRequest({.permissions = permissions,
                     .path = path + *token,
                     .httpMethod = engine::HttpMethod::Post,
                     .callback = callback});
    });
}

void FBClient::getPicture(PictureParams params) {
    const std::string key = pictureKey(params.requestParams);
    // This creates the user's map when it is missing. The reference is for use inside this call
    // only: `forgetOwnPictures` can erase the map before an answer arrives, so the callback below
    // looks it up again.
    auto& known = addresses_[params.userId];
    if (params.invalidateCache) known.erase(key);
    if (const auto cached = known.find(key); cached != known.end()) return download(cached->second, params);

    makeRequest({.path = picturePath(params),
                 .processResponse = collectPages(),
                 .callback = passData([this, params, key](const std::optional<Json>& address) {
                     // An address without a "url" is not cached, so the next call asks the service
                     // again.
                     if (!address || !engine::textAt(*address, "url")) return deliverPicture(params.callback, {});
                     addresses_[params.userId][key] = *address;
                     download(*address, params);
                 })});
}

std::string FBClient::picturePath(const PictureParams& params) const {
    const FBPictureRequest& request = params.requestParams;
    const engine::Display& display = core_.runtime.display();
    // Dividing by the content scale gives pixels: 50 units at a scale of 0.5 become 100.
    const auto pixels = [](double units, double scale) { return toText(engine::roundHalfUp(units / scale)); };

    // Without the redirect the service answers with a record that holds the address, which
    // `getPicture` reads, instead of with the image itself.
    engine::FormFields query{{"redirect", "false"}};
    if (request.type) query.emplace_back("type", *request.type);
    if (request.width) query.emplace_back("width", pixels(*request.width, display.contentScaleX()));
    if (request.height) query.emplace_back("height", pixels(*request.height, display.contentScaleY()));
    query.insert(query.end(), request.others.begin(), request.others.end());
    return FBGraph::path(params.userId, "/picture?" + engine::encodeForm(query) + '&');
}

void FBClient::download(const Json& address, const PictureParams& params) {
    const std::string url = engine::textAt(address, "url").value_or("");
    const engine::Files& files = core_.runtime.files();
    // `getPicture` has dropped the address already; the file goes as well, or a renewed address
    // that is the same would still find the old picture.
    if (params.invalidateCache) files_.erase(url);
    const auto cached = files_.find(url);
    // The entry alone is not enough, because files in the temporary directory can disappear while
    // the map still lists them.
    if (cached != files_.end() && files.exists(cached->second.filename, cached->second.baseDirectory)) {
        return deliverPicture(params.callback, cached->second);
    }

    const FileRef file{fileNameFor(url), Directory::Temporary};
    core_.runtime.http().send({.url = url, .downloadTo = files.path(file.filename, file.baseDirectory)},
                              lifetime_.guard([this, url, file, callback = params.callback](const auto& reply) {
                                  if (!reply.ok()) return deliverPicture(callback, {});
                                  // Another address may have had this name, and its picture is now overwritten.
                                  std::erase_if(files_, [&](const auto& entry) { return entry.second == file; });
                                  // Recorded only after a successful reply. If two addresses both
                                  // end in "/me.jpg", the later download takes the file over and
                                  // the earlier address has to be downloaded again.
                                  files_[url] = file;
                                  deliverPicture(callback, file);
                              }));
}

// Contains a standard exception from the caller's callback by printing it, so it does not spread
// into the code that delivers the picture.
void FBClient::deliverPicture(const FBPictureCallback& callback, const std::optional<FileRef>& file) {
    try {
        call(callback, file);
    } catch (const std::exception& error) {
        core_.print(fmt::format("Failed in downloadPictureCallback callback: {}", error.what()));
    }
}

void FBClient::getUserListPictures(PicturesParams params) {
    // The parameters are shared, so the steps that follow do not copy the user list each time.
    nextPicture(std::make_shared<const PicturesParams>(std::move(params)), {});
}

void FBClient::nextPicture(std::shared_ptr<const PicturesParams> params, std::vector<FBUserPicture> pictures) {
    // The number of pictures so far is also the index of the next user: with three users and one
    // picture done, `userList[1]` follows, and at three the callback runs. An empty list calls
    // back inside the first call.
    if (pictures.size() == params->userList.size()) return call(params->callback, pictures);
    const Json& user = params->userList[pictures.size()];
    // The entry is added before its picture is known, so a failed download still leaves one entry
    // per user, in the order of the list.
    pictures.push_back({.user = user});
    getPicture({.userId = FBGraph::idOf(user).value_or(kFBMe),
                .requestParams = params->requestParams,
                .callback = [this, params, pictures](const std::optional<FileRef>& file) mutable {
                    pictures.back().picture = file;
                    // A cached picture arrives inside `getPicture`, so going straight on would
                    // nest one call per user. Waiting for the next step lets the stack unwind.
                    core_.runtime.timers().nextStep(
                        lifetime_.guard([this, params, pictures] { nextPicture(params, pictures); }));
                }});
}

void FBClient::forgetOwnPictures() {
    for (const auto& entry : addresses_[kFBMe]) {
        // The files are forgotten first, because their keys are found only in the address records
        // that the last line erases. The pictures on disk stay where they are.
        files_.erase(engine::textAt(entry.second, "url").value_or(""));
    }
    addresses_.erase(kFBMe);
}

}  // namespace bvkit
