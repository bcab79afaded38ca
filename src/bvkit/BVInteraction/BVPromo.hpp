/// Remote promotions, each of which offers a product in a native alert a limited number of times.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Subscription.hpp"

namespace bvkit {

class BVCore;
class BVProducts;
class BVShop;
class BVTableToDisk;
struct Product;

struct BVPromoConfig {
    /// Of a JSON object with one promotion for each tag.
    std::string url;
};

class BVPromo {
public:
    static constexpr std::string_view kFileName = "BVPromo.json";
    /// Shown after each download.
    static constexpr std::string_view kInitPromotion = "InitPromotion";

    struct Services {
        BVCore& core;
        BVTableToDisk& store;
        BVProducts& products;
        BVShop& shop;
    };

    /// Downloads the promotions now and at each resume; without a configuration there are none.
    BVPromo(const Services& services, std::optional<BVPromoConfig> config);

    /// Does nothing when there is no such promotion, or its limit is reached.
    void displayPromo(std::string_view tag);

private:
    struct Promotion {
        /// What its showings are counted under.
        std::string id;
        /// In the catalogue.
        const Product* product;
        std::string alertText;
        std::string refuseButton;
        std::string acceptButton;
        /// Negative for none.
        double limit;
    };

    void download(const std::string& url);
    void readPromotions(const engine::Json& document);
    std::optional<Promotion> readPromotion(const engine::Json& record);
    /// The one of that name, or the one described, which joins the catalogue. Null when it is neither.
    const Product* readProduct(const engine::Json& product);
    /// Counts one more showing, if the limit allows it.
    bool takeShowing(const Promotion& promotion);

    Services services_;
    std::map<std::string, Promotion, std::less<>> promotions_;
    engine::Subscription resumes_;
    engine::Lifetime lifetime_;
};

}  // namespace bvkit
