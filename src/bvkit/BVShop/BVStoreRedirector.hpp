/// Opens an application's page in the build's store, where the player can rate, update or install it.
#pragma once

#include <optional>
#include <string>

namespace bvkit {

class BVCore;

/// An application's identifier in each store.
struct StoreListing {
    std::string appleID;
    std::optional<std::string> nookAppEAN;
    std::string bundleID;
};

class BVStoreRedirector {
public:
    /// It holds nothing of its own, so it can be made wherever it is needed.
    explicit BVStoreRedirector(BVCore& core) : core_(core) {}

    void redirect(const StoreListing& listing) const;
    /// To this application's own page.
    void redirect() const;

private:
    BVCore& core_;
};

}  // namespace bvkit
