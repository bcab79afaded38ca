#include "bvkit/BVPluginWrappers/BVDummyStore.hpp"

#include <fmt/format.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Random.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"

namespace bvkit {
namespace {

using engine::SystemEvent;
using State = StoreTransaction::State;

constexpr Milliseconds kListDelay = 2000ms;
constexpr int kShortestLagMs = 250;
constexpr int kLongestLagMs = 750;

engine::StoreProduct cannedProduct(const std::string& productId) {
    return {.productIdentifier = productId,
            .title = fmt::format("Product '{}'", productId),
            .description = "N/A",
            .price = 12.34,
            .localizedPrice = "R$ 12,34",
            .priceAmountMicros = 12340000};
}

std::string currentDate(const engine::Clock& clock) {
    const engine::CalendarTime now = clock.toLocal(clock.epochSeconds());
    return fmt::format("{}-{:02}-{:02} {:02}:{:02}:{:02}", now.year, now.month, now.day, now.hour, now.minute,
                       now.second);
}

}  // namespace

BVDummyStore::BVDummyStore(BVCore& core, IsConsumable isConsumable)
    : core_(core), isConsumable_(std::move(isConsumable)), timers_(core.runtime.timers()) {}

bool BVDummyStore::canMakePurchases() const {
    return core_.config.debug && core_.config.store.dummystore;
}

void BVDummyStore::init(std::string_view /*storeName*/, TransactionListener listener) {
    core_.print("WARNING: using BVDummyStore");
    consumableById_.clear();
    listener_ = std::move(listener);
}

void BVDummyStore::loadProducts(const ProductIds& productIds, ProductsListener listener) {
    answerAfter(kListDelay, [this, productIds, listener = std::move(listener)] {
        for (const std::string& id : productIds) {
            consumableById_[id] = isConsumable_(id);
        }
        std::vector<engine::StoreProduct> products;
        for (const auto& [id, consumable] : consumableById_) {
            products.push_back(cannedProduct(id));
        }
        listener(products);
    });
}

void BVDummyStore::purchase(const std::string& productId) {
    answerAfter(0ms, [this, productId] { confirmPurchase(productId); });
}

void BVDummyStore::restore() {
    answerAfter(0ms, [this] {
        for (const auto& [id, consumable] : std::map(consumableById_)) {
            if (!consumable) report(State::Restored, id);
        }
    });
}

void BVDummyStore::answerAfter(Milliseconds delay, Callback answer) {
    const Milliseconds lag(core_.runtime.random().between(kShortestLagMs, kLongestLagMs));
    timers_.startTimer(delay + lag, std::move(answer));
}

void BVDummyStore::confirmPurchase(const std::string& productId) {
    core_.runtime.loop().dispatch(SystemEvent{.type = SystemEvent::Type::Suspend});
    core_.runtime.device().get<engine::Dialogs>().showAlert(
        {"BVDummyStore", fmt::format("Confirm purchase for '{}'", productId), {"Buy", "Cancel"}},
        lifetime_.guard([this, productId](int button) {
            core_.runtime.loop().dispatch(SystemEvent{.type = SystemEvent::Type::Resume});
            report(button == 1 ? State::Purchased : State::Cancelled, productId);
        }));
}

void BVDummyStore::report(State state, const std::string& productId) {
    engine::call(
        listener_,
        StoreTransaction{.state = state, .productIdentifier = productId, .date = currentDate(core_.runtime.clock())});
}

}  // namespace bvkit
