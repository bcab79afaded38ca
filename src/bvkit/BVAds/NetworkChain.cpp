/*
 * Runs one attempt per network, each able to start the next one once, through a failure or a
 * timer. Attempts share the chain and may overlap, so an earlier network can still deliver after a
 * later one was asked.
 */
#include "bvkit/BVAds/NetworkChain.hpp"

#include <memory>

#include "bvkit/BVCore/BVTimer.hpp"

namespace bvkit {
namespace {

/// The request to one network of a chain. Its timers, and the network that owes it an answer, keep it alive.
class Attempt : public std::enable_shared_from_this<Attempt> {
public:
    Attempt(TimerControls& timers, std::shared_ptr<const NetworkChain> chain, std::size_t place)
        : timers_(timers), chain_(std::move(chain)), place_(place) {}

    void start() {
        const auto self = shared_from_this();
        timers_.startTimer(chain_->timeToTryNext, [self] { self->tryNext(); });
        timers_.startTimer(chain_->prepareTimeLimit, [self] { self->finish(nullptr); });
        timers_.startTimer(0ms, [self] { self->ask(); });
    }

private:
    AdNetworkAdapter& network() const { return *chain_->networks[place_]; }
    bool isLast() const { return place_ + 1 == chain_->networks.size(); }

    void ask() {
        const auto answer = [self = shared_from_this()](const Ad& ad) { self->finish(ad); };
        if (chain_->screen) {
            network().prepareInterstitial(*chain_->screen, answer);
        } else {
            network().prepareIncentivizedInterstitial(answer);
        }
    }

    void tryNext() {
        // The exchange keeps a failure that follows the timer from starting the next network
        // twice.
        if (!std::exchange(mayTryNext_, false) || isLast()) return;
        std::make_shared<Attempt>(timers_, chain_, place_ + 1)->start();
    }

    void finish(const Ad& ad) {
        // Tested before finished_ is set, so an ad for another screen leaves the attempt open for
        // the right one.
        const bool isForAnotherScreen = ad && ad->screen && chain_->screen && ad->screen != chain_->screen;
        if (isForAnotherScreen || std::exchange(finished_, true)) return;
        if (ad) {
            // An ad in hand stops the pending timer from starting another network.
            mayTryNext_ = false;
            ad->network = &network();
        }
        tryNext();
        // A failure in the middle of the chain stays silent, as the next network has been started
        // by now.
        if (ad || isLast()) chain_->report(ad);
    }

    TimerControls& timers_;
    std::shared_ptr<const NetworkChain> chain_;
    std::size_t place_;
    bool mayTryNext_ = true;
    bool finished_ = false;
};

}  // namespace

void runChain(TimerControls& timers, NetworkChain chain) {
    std::make_shared<Attempt>(timers, std::make_shared<NetworkChain>(std::move(chain)), 0)->start();
}

}  // namespace bvkit
