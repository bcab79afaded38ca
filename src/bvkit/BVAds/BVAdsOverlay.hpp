/// An overlay scene for older games: a frame for a full-screen web ad, with a button that buys the removal of ads.
#pragma once

#include <string_view>
#include <vector>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/ui/SceneManager.hpp"

namespace bvkit {

class BVAds;
class BVCore;
class BVProducts;
class BVShop;
struct Product;
struct WidgetButtonOptions;

class BVAdsOverlay final : public engine::Scene {
public:
    /// Its name in the scene manager.
    static constexpr const char* kPath = "bvkit.BVAdsOverlay";

    struct Services {
        BVCore& core;
        engine::SceneManager& scenes;
        BVAds& ads;
        BVProducts& products;
        BVShop& shop;
    };

    explicit BVAdsOverlay(const Services& services) : services_(services) {}

    void onCreate(const engine::SceneParams&) override;
    void onEnter(const engine::SceneParams&) override;

private:
    /// `side` is 0 for the left corner at the bottom of the screen, and 1 for the right one.
    void addButton(const WidgetButtonOptions& options, double side);
    void addRemoveAdsButton(const Product& product);
    /// Null when there is none, or the player owns it.
    const Product* productToOffer() const;
    void buy(const Product& product);
    void close();

    Services services_;
    std::vector<Subscription> outcomes_;
};

}  // namespace bvkit
