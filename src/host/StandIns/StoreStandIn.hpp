/// The test store. It sells what the setting "standIns.store" lists, asks before each purchase, charges nothing, and
/// remembers from run to run the purchases that were not consumed. As a real store does, it delivers again, whenever
/// the game starts listening, every purchase that the game has not finished; it keeps its books off the frame's
/// thread, and tells the game of a purchase, and of what is unfinished, only once its file has them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Listeners.hpp"
#include "engine/device/Store.hpp"
#include "host/StandIns/StandInData.hpp"
#include "host/StandIns/StandInFile.hpp"
#include "host/StandIns/StandIns.hpp"

namespace host {

class StoreStandIn final : public engine::GoogleBilling {
public:
    /// A failing store refuses every purchase with an error text.
    using Service = StandInService;
    using State = engine::StoreTransaction::State;

    /// A purchase as the store knows it: `token` tells it from every other.
    struct Purchase {
        std::string token;
        State state = State::Purchased;

        bool operator==(const Purchase&) const = default;
    };
    /// By product identifier: the store holds one purchase of a product at a time.
    using Purchases = std::map<std::string, Purchase, std::less<>>;

    explicit StoreStandIn(const StandInContext& context);

    /// For the requests from now on. The data's "service" sets it at first: "failing" or "silent".
    void setService(Service service) { service_ = service; }

    /// Delivers again what is unfinished.
    void init(engine::TransactionListener listener) override;
    void loadProducts(const engine::ProductIds& productIds, engine::ProductsListener listener) override;
    void purchase(const std::string& productId) override;
    /// Reports every owned purchase, which is then unfinished until the game finishes it.
    void restore() override;
    void finishTransaction(const engine::StoreTransaction& transaction) override;
    void consumePurchase(const engine::ProductIds& productIds) override;
    void listUnfinished(engine::TransactionsListener listener) override;

    /// What the player has bought and not consumed.
    const Purchases& owned() const { return owned_; }
    /// What the game has been told of and has not finished; a finish counts until the store's file is found to have
    /// lost it.
    const Purchases& unfinished() const { return unfinished_; }
    /// Every purchase that the player confirmed, in every run while the store's file lasts.
    int sales() const { return sales_; }

private:
    /// A finish that no write of the store's file has kept yet.
    struct Finish {
        std::string productId;
        Purchase purchase;
        /// The first write that holds it.
        int write;
    };

    std::optional<engine::StoreProduct> find(const std::string& productId) const;
    void confirm(const engine::StoreProduct& product);
    /// Unlike every earlier one, also when the store's file has been lost.
    std::string newToken();
    void answer(engine::Callback reply);
    engine::StoreTransaction transactionOf(const std::string& productId, const Purchase& purchase) const;
    void report(const std::string& productId, const Purchase& purchase);
    void fail(const std::string& productId, int errorType, std::string errorString);
    void note(std::string_view request, const std::string& productId = {});
    void recallPurchases();
    /// Gives the number of the file's write.
    int rememberPurchases();
    void hear(int write, bool kept, bool last);

    StandInContext context_;
    nlohmann::json data_;
    Service service_;
    Purchases owned_;
    Purchases unfinished_;
    int sales_ = 0;
    std::vector<Finish> finishing_;
    engine::TransactionListener listener_;
    StandInFile file_;
};

}  // namespace host
