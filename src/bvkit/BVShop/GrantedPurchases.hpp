/// The store's purchases that have been granted and are not yet finished at the store. Each is written in the step of
/// its grant, so that the two reach the disk in one commit: a purchase that the store delivers again while it is
/// listed here has been granted already. One goes once the store, told that it is finished, no longer lists it as
/// unfinished: a finish that the store loses has it deliver the purchase again. Of a store that cannot list them, one
/// goes once the store is told.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bvkit {

class BVTableToDisk;

class GrantedPurchases {
public:
    static constexpr std::string_view kFileName = "BVShopGrantedFile.json";

    explicit GrantedPurchases(BVTableToDisk& store);

    /// `purchase` is what tells it from every other purchase (`purchaseIdentity`).
    using Purchases = std::set<std::string, std::less<>>;

    bool contains(const std::string& purchase) const { return purchases_.contains(purchase); }
    const Purchases& purchases() const { return purchases_; }
    void add(const std::string& purchase);
    /// Once the store no longer lists them as unfinished; saved once.
    void remove(const std::vector<std::string>& purchases);

private:
    void save();

    BVTableToDisk& store_;
    Purchases purchases_;
};

}  // namespace bvkit
