/*
 * Loads bitmap fonts by name for the assets' font hook and remembers each outcome.
 */
#include "bvkit/BVText/BVBitmapText.hpp"

#include <map>
#include <string>

#include "engine/render/Assets.hpp"

namespace bvkit {

std::shared_ptr<const engine::Font> loadFont(const engine::Assets& assets, std::string_view name) {
    try {
        return assets.loadBitmapFont(std::string(name) + ".fnt");
    } catch (const std::exception&) {
        return nullptr;
    }
}

void installBitmapText(engine::Assets& assets) {
    using Cache = std::map<std::string, std::shared_ptr<const engine::Font>, std::less<>>;
    // Copies of the hook share one cache through the pointer, and it lives as long as they do.
    assets.setFontHook([&assets, cache = std::make_shared<Cache>()](std::string_view name) {
        auto found = cache->find(name);
        // A failed load is stored as null, so it is not tried again either.
        if (found == cache->end()) found = cache->emplace(name, loadFont(assets, name)).first;
        return found->second;
    });
}

}  // namespace bvkit
