/// The reports of work that is tried again and again while it fails: a failure that stays the same is reported once
/// while it lasts, and again once it has changed or the work has succeeded in between.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bvkit/BVCore/ErrorSink.hpp"

namespace bvkit {

class RepeatedFailure {
public:
    /// Sends the hits of one try, unless it failed as the try before did. Gives whether it did.
    bool report(const std::function<void(std::string)>& send, std::vector<std::string> hits, bool failed) {
        const bool alike = failed && hits == last_;
        if (!alike) std::ranges::for_each(hits, send);
        last_ = failed ? std::move(hits) : std::vector<std::string>();
        return alike;
    }
    bool report(ErrorSink& errors, std::vector<std::string> hits, bool failed) {
        return report([&errors](std::string hit) { errors.sendErrorHit(std::move(hit)); }, std::move(hits), failed);
    }

private:
    /// The hits of the last try, if it failed.
    std::vector<std::string> last_;
};

}  // namespace bvkit
