/// The test store. It sells what the setting "standIns.store" lists, asks before each purchase, charges nothing, and
/// remembers from run to run the purchases that were not consumed.
#pragma once

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Listeners.hpp"
#include "engine/device/Store.hpp"
#include "host/StandIns/StandInData.hpp"
#include "host/StandIns/StandIns.hpp"

namespace host {

class StoreStandIn final : public engine::GoogleBilling {
public:
    /// A failing store refuses every purchase with an error text.
    using Service = StandInService;

    explicit StoreStandIn(const StandInContext& context);

    /// For the requests from now on. The data's "service" sets it at first: "failing" or "silent".
    void setService(Service service) { service_ = service; }

    void init(engine::TransactionListener listener) override { listener_ = std::move(listener); }
    void loadProducts(const engine::ProductIds& productIds, engine::ProductsListener listener) override;
    void purchase(const std::string& productId) override;
    void restore() override;
    void finishTransaction(const engine::StoreTransaction& transaction) override;
    void consumePurchase(const engine::ProductIds& productIds) override;

private:
    using State = engine::StoreTransaction::State;

    std::optional<engine::StoreProduct> find(const std::string& productId) const;
    void confirm(const engine::StoreProduct& product);
    void answer(engine::Callback reply);
    void report(State state, const std::string& productId);
    void fail(const std::string& productId, int errorType, std::string errorString);
    void note(std::string_view request, const std::string& productId = {});
    void setOwned(const std::string& productId, bool owned);

    StandInContext context_;
    nlohmann::json data_;
    Service service_;
    std::set<std::string> owned_;
    engine::TransactionListener listener_;
};

}  // namespace host
