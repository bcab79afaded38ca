/*
 * Holds the purchase identities in a set that is read from its file once, at construction, and
 * written back whole whenever an addition or removal really changes it.
 */
#include "bvkit/BVShop/GrantedPurchases.hpp"

#include <nlohmann/json.hpp>

#include "bvkit/BVStorage/RecordShape.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"

namespace bvkit {
namespace {

using engine::Json;

constexpr std::string_view kPurchases = "granted";

}  // namespace

GrantedPurchases::GrantedPurchases(BVTableToDisk& store) : store_(store) {
    const Json record = store_.readObject(kFileName);
    reportWrongTypes(store_, kFileName, record, {{kPurchases, Json::array({""})}});
    const Json& purchases = engine::member(record, kPurchases);
    // A record without a usable list leaves the set empty, and entries that are not strings are
    // skipped.
    if (!purchases.is_array()) return;
    for (const Json& purchase : purchases) {
        if (purchase.is_string()) purchases_.insert(purchase.get<std::string>());
    }
}

void GrantedPurchases::add(const std::string& purchase) {
    if (purchases_.insert(purchase).second) save();
}

void GrantedPurchases::remove(const std::vector<std::string>& purchases) {
    bool removed = false;
    for (const std::string& purchase : purchases) {
        // `erase` stands first so that it still runs once `removed` is true.
        removed = purchases_.erase(purchase) > 0 || removed;
    }
    if (removed) save();
}

void GrantedPurchases::save() {
    store_.write({{kPurchases, purchases_}}, kFileName);
}

}  // namespace bvkit
