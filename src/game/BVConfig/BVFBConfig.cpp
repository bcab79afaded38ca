/*
 * Reads the "social" and "microblog" sections of the settings into the records that the two
 * services take, with fixed wording for what a player shares.
 */
#include "game/BVConfig/BVFBConfig.hpp"

namespace game {

bvkit::BVFBConfig socialConfig(const engine::Json& settings) {
    const auto text = [&](std::string_view key) { return engine::textAt(engine::member(settings, "social"), key); };
    // Without a host there is no link at all, rather than a bare "/redirect-fiestora".
    const std::string linkHost = text("shortLinkUrl").value_or("");
    // appId and appToken stay unset when the settings lack them, while the other texts become
    // empty. The %{...} marks are passed on unfilled.
    return {.appId = text("appId"),
            .graphUrl = text("graphUrl").value_or(""),
            .pageId = text("pageId").value_or(""),
            .pageUrl = text("pageUrl").value_or(""),
            .shareInfo = {.name = "Fiestora",
                          .caption = "Free Game for %{device_name}",
                          .link = linkHost.empty() ? std::nullopt : std::optional(linkHost + "/redirect-fiestora"),
                          .description = "I am playing Fiestora! Come and give it a try! "
                                         "Available for FREE on %{store_name}."},
            .appToken = text("appToken")};
}

bvkit::BVTwitterConfig microblogConfig(const engine::Json& settings) {
    const auto text = [&](std::string_view key) {
        return engine::textAt(engine::member(settings, "microblog"), key).value_or("");
    };
    // Filled by position with five texts, so a swapped pair would still compile.
    return {text("webHost"), text("apiUrl"), text("key"), text("secret"), text("webURL")};
}

}  // namespace game
