/// Sends a store's receipt to the maker's verification service. The verdict feeds analytics; it grants nothing.
#pragma once

#include <functional>
#include <string>

#include "bvkit/BVPluginWrappers/StoreAdapter.hpp"
#include "bvkit/BVShop/ShopSignals.hpp"

namespace bvkit {

class BVCore;

class BVIAPVerifier {
public:
    BVIAPVerifier(BVCore& core, std::string baseUrl) : core_(core), baseUrl_(std::move(baseUrl)) {}

    /// `callback` runs once, in a later step. Throws, and sends nothing, when the receipt cannot be read.
    void verifyTransaction(const StoreTransaction& transaction, bool isRestore,
                           std::function<void(const Verdict&)> callback) const;

private:
    BVCore& core_;
    std::string baseUrl_;
};

}  // namespace bvkit
