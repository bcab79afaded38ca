/// What a game tells the shop about the services behind it.
#pragma once

#include <string>

namespace bvkit {

struct BVShopConfig {
    /// Scheme and host of the service that verifies receipts. Without one, every verdict is an error.
    std::string verifierUrl;
    /// The developer key of the install-attribution service.
    std::string attributionKey;
};

}  // namespace bvkit
