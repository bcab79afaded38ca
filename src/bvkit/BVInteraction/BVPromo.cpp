/*
 * Fetches a JSON object of promotions, keeps the readable ones by tag, and offers one of them in
 * an alert whose accept button starts a purchase. Every good download replaces the whole set and
 * then tries the initial promotion. The showings are counted in a file under the promotion's id,
 * not its tag, so the count outlasts downloads and is shared by tags with the same id.
 */
#include "bvkit/BVInteraction/BVPromo.hpp"

#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVEconomy/BVProducts.hpp"
#include "bvkit/BVShop/BVShop.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"
#include "engine/net/Configured.hpp"

namespace bvkit {
namespace {

using engine::member;
using engine::numberAt;
using engine::textAt;

// A number becomes text because the id serves as a key in the JSON file of counts.
std::optional<std::string> idOf(const Json& promotion) {
    const std::optional<double> number = numberAt(promotion, "id");
    return number ? engine::toText(*number) : textAt(promotion, "id");
}

/// Nothing for what is no list, or has an entry that cannot be read: a damaged price must not become a lower one.
std::optional<CreditList> readCredits(const Json& list, std::optional<double> defaultQuantity) {
    if (!list.is_structured()) return std::nullopt;
    CreditList credits;
    for (const Json& entry : list) {
        const std::optional<std::string> name = textAt(entry, "name");
        const std::optional<double> quantity = numberAt(entry, "quantity");
        // With a default of 1, an entry that has only a name counts as one unit; without a
        // default, the same entry voids the whole list.
        if (!name || !(quantity || defaultQuantity)) return std::nullopt;
        credits.emplace_back(*name, quantity ? *quantity : *defaultQuantity);
    }
    return credits;
}

}  // namespace

BVPromo::BVPromo(const Services& services, std::optional<BVPromoConfig> config) : services_(services) {
    if (!config) return;
    download(config->url);
    resumes_ = services.core.onResume([this, url = config->url] { download(url); });
}

void BVPromo::download(const std::string& url) {
    const auto onReply = [this](const engine::HttpResponse& reply) {
        const Json document = engine::parseJson(reply.body).value_or(Json());
        // A failed or unreadable reply leaves the earlier promotions in place and shows nothing.
        if (!reply.ok() || !document.is_object()) return;
        readPromotions(document);
        displayPromo(kInitPromotion);
    };
    engine::Runtime& runtime = services_.core.runtime;
    engine::getConfigured(runtime.http(), runtime.files(), url, lifetime_.guard(onReply));
}

void BVPromo::readPromotions(const Json& document) {
    promotions_.clear();
    for (const auto& entry : document.items()) {
        // A record that cannot be read is skipped without harm to the others.
        if (auto promotion = readPromotion(entry.value())) promotions_.emplace(entry.key(), std::move(*promotion));
    }
}

std::optional<BVPromo::Promotion> BVPromo::readPromotion(const Json& record) {
    const std::optional<std::string> id = idOf(record);
    // The id is checked first because `readProduct` may add to the catalogue, which a record
    // without an id must not do.
    const Product* product = id ? readProduct(member(record, "product")) : nullptr;
    if (!product) return std::nullopt;
    return Promotion{.id = *id,
                     .product = product,
                     .alertText = textAt(record, "alertText").value_or(""),
                     .refuseButton = textAt(record, "refuseButton").value_or("No, thanks."),
                     .acceptButton = textAt(record, "acceptButton").value_or("Yes!"),
                     .limit = numberAt(record, "limit").value_or(1)};
}

// Text names a product that is already in the catalogue; an object with a name adds one. Without a
// catalogue no promotion can be read.
const Product* BVPromo::readProduct(const Json& product) {
    BVProducts& products = services_.products;
    if (!products.hasCatalogue()) return nullptr;
    if (product.is_string()) return products.getProduct(product.get<std::string>());
    const std::optional<std::string> name = textAt(product, "name");
    if (!name) return nullptr;
    return &products.addNewProduct(
        {.name = *name,
         .purchaseCredits = readCredits(member(product, "purchaseCredits"), 1).value_or(CreditList()),
         .chargeCredits = readCredits(member(product, "chargeCredits"), std::nullopt),
         .consumable = engine::boolAt(product, "consumable").value_or(false),
         .productId = textAt(product, "productId")});
}

void BVPromo::displayPromo(std::string_view tag) {
    const auto found = promotions_.find(tag);
    // `takeShowing` comes last because it counts: an unknown tag must not use up a showing.
    if (found == promotions_.end() || !takeShowing(found->second)) return;
    const Promotion& promotion = found->second;
    // Buttons are numbered from 1 in the order of the list below, so refusing is 1 and accepting
    // 2. Reordering the list means changing this.
    constexpr int kAccept = 2;
    // Captures the product and not the promotion, since a download may clear `promotions_` while
    // the alert is up.
    const auto onClose = [this, product = promotion.product](int button) {
        if (button == kAccept) services_.shop.buy(product, {.isIAP = product->productIsIAP(), .blockInterface = true});
    };
    services_.core.runtime.device().get<engine::Dialogs>().showAlert(
        {"Special Offer", promotion.alertText, {promotion.refuseButton, promotion.acceptButton}},
        lifetime_.guard(onClose));
}

bool BVPromo::takeShowing(const Promotion& promotion) {
    Json counts = services_.store.readObject(kFileName);
    const double shown = numberAt(member(counts, promotion.id), "showCount").value_or(0);
    // With a limit of 1, the first call finds 0, passes and stores 1; the second finds 1 and
    // stops. A limit of 0 shows nothing, and a negative one lets every showing through but still
    // counts it.
    if (promotion.limit >= 0 && shown >= promotion.limit) return false;
    counts[promotion.id] = {{"showCount", shown + 1}};
    services_.store.write(counts, kFileName);
    return true;
}

}  // namespace bvkit
