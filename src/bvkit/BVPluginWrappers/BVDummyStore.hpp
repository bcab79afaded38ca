/// The store of debug builds: it answers with alerts and canned data, after delays like those of a network.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVPluginWrappers/StoreAdapter.hpp"
#include "engine/core/Lifetime.hpp"

namespace bvkit {

class BVCore;

class BVDummyStore final : public StoreAdapter {
public:
    using IsConsumable = std::function<bool(const std::string& productId)>;

    BVDummyStore(BVCore& core, IsConsumable isConsumable);

    bool canMakePurchases() const override;
    void init(std::string_view storeName, TransactionListener listener) override;
    /// Lists every product that it was asked for since `init`.
    void loadProducts(const ProductIds& productIds, ProductsListener listener) override;
    /// Suspends and resumes the application around its question, as a real store's screen does.
    void purchase(const std::string& productId) override;
    /// Restores every listed product that is not consumable.
    void restore() override;

private:
    void answerAfter(engine::Milliseconds delay, engine::Callback answer);
    void confirmPurchase(const std::string& productId);
    void report(StoreTransaction::State state, const std::string& productId);

    BVCore& core_;
    IsConsumable isConsumable_;
    TransactionListener listener_;
    std::map<std::string, bool> consumableById_;
    TimerControls timers_;
    engine::Lifetime lifetime_;
};

}  // namespace bvkit
