/*
 * Spends the launch's shared retry time in short waits, until none is left or the launch ends.
 */
#include "bvkit/BVStorage/TableStore/LaunchRetries.hpp"

#include <algorithm>

namespace bvkit {

bool LaunchRetries::waitAMoment() {
    constexpr std::chrono::milliseconds kMoment{10};
    if (!launching_ || left_ <= std::chrono::milliseconds::zero()) return false;
    // The last wait is cut to what is left, so `left_` stops at zero.
    const std::chrono::milliseconds moment = std::min(kMoment, left_);
    calls_.waitForLock(moment);
    left_ -= moment;
    return true;
}

}  // namespace bvkit
