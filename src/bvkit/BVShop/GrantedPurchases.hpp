/// The store's purchases that have been granted and are not yet finished at the store. Each is written in the step of
/// its grant, so that the two reach the disk in one commit: a purchase that the store delivers again while it is
/// listed here has been granted already.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace bvkit {

class BVTableToDisk;

class GrantedPurchases {
public:
    static constexpr std::string_view kFileName = "BVShopGrantedFile.json";

    explicit GrantedPurchases(BVTableToDisk& store);

    /// `purchase` is what tells it from every other purchase (`purchaseIdentity`).
    bool contains(const std::string& purchase) const { return purchases_.contains(purchase); }
    void add(const std::string& purchase);
    /// Once the store has been told that it is finished.
    void remove(const std::string& purchase);

private:
    void save();

    BVTableToDisk& store_;
    std::set<std::string, std::less<>> purchases_;
};

}  // namespace bvkit
