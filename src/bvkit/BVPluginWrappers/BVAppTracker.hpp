/// The wrapper of the install-attribution plug-in. It does nothing in debug builds or without the plug-in.
#pragma once

#include <string>

namespace engine {
class AppTracker;
}

namespace bvkit {

class BVCore;

class BVAppTracker {
public:
    /// Starts the attribution service.
    BVAppTracker(BVCore& core, const std::string& developerKey);

    bool logPurchase(const std::string& productId, double price, const std::string& currencyCode);

private:
    engine::AppTracker* plugin_;
};

}  // namespace bvkit
