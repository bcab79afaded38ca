/*
 * Turns a record into a link and an incoming link back into a record. The record is stored before
 * the notification goes out, so listeners find the same one in `params`.
 */
#include "bvkit/BVInteraction/BVURLSchemeHandler.hpp"

#include <cctype>

#include <fmt/core.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/net/Url.hpp"

namespace bvkit {

using engine::SystemEvent;

BVURLSchemeHandler::BVURLSchemeHandler(BVCore& core) : core_(core) {
    openings_ = core.runtime.loop().subscribe<SystemEvent>([this](const SystemEvent& event) {
        if (event.type == SystemEvent::Type::Open) onOpen(event.url);
    });
}

std::string BVURLSchemeHandler::buildURL(std::string_view scheme, const Json& params) {
    std::string url = fmt::format("{}://belvokgames/data;", scheme);
    // Not `urlEscape`: the format also escapes "-", "." and "~", and its digits are in lower case.
    for (const unsigned char byte : engine::toJsonText(params)) {
        // Works on single bytes: "a" stays, "{" becomes "%7b", and a letter outside ASCII gives
        // one escape for each of its UTF-8 bytes.
        url += std::isalnum(byte) || byte == '_' ? fmt::format("{:c}", byte) : fmt::format("%{:02x}", byte);
    }
    return url;
}

void BVURLSchemeHandler::onOpen(const std::string& url) {
    const engine::Url link = engine::parseUrl(url);
    // An opening without a scheme is no link and leaves the last record untouched.
    if (link.scheme.empty()) return;
    params_ = engine::parseJson(engine::urlUnescape(link.params)).value_or(Json());
    if (!params_.is_structured()) params_ = Json::object();
    core_.notification.notify(kApplicationOpenedFromURL, params_);
}

}  // namespace bvkit
