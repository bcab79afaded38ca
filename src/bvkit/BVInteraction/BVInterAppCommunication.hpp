/// Opens another of the maker's applications with signed data or, when it is not installed, its page in the store.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "bvkit/BVShop/BVStoreRedirector.hpp"
#include "bvkit/BVStorage/BVBuildSettingsInfo.hpp"
#include "bvkit/BVStorage/BVDataAuth.hpp"

namespace bvkit {

class BVAnalytics;

struct TargetApplication {
    /// Of its app links.
    std::string scheme;
    StoreListing listing;
};

/// By id.
using BVInterAppCommunicationConfig = std::map<std::string, TargetApplication, std::less<>>;

class BVInterAppCommunication {
public:
    struct Services {
        BVCore& core;
        BVAnalytics& analytics;
        const BVDataAuth& dataAuth;
        const BVBuildSettingsInfo& build;
    };

    explicit BVInterAppCommunication(const Services& services, BVInterAppCommunicationConfig config = {})
        : services_(services), config_(std::move(config)) {}

    /// Raises without a signing key.
    void redirectTo(const TargetApplication& target, const engine::Json& data, const SecureOptions& options = {}) const;
    /// Does nothing for an id that is not configured.
    void redirectTo(std::string_view id, const engine::Json& data, const SecureOptions& options = {}) const;

private:
    /// The system has answered that nothing takes the address, which a failure to ask does not say.
    bool isRefused(const std::string& url) const;

    Services services_;
    BVInterAppCommunicationConfig config_;
};

}  // namespace bvkit
