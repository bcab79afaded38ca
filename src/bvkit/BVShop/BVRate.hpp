/// Opens the store's popup in which the player rates this application.
#pragma once

namespace bvkit {

class BVCore;

class BVRate {
public:
    /// It holds nothing of its own, so it can be made wherever it is needed.
    explicit BVRate(BVCore& core) : core_(core) {}

    /// Always in a debug build.
    bool canRate() const;
    /// Gives `canRate`, whether or not the popup appeared.
    bool rate() const;

private:
    BVCore& core_;
};

}  // namespace bvkit
