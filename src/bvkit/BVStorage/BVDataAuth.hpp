/// Signs the data that one of the maker's applications hands to another, and checks such a record.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Json.hpp"

namespace bvkit {

struct SecureOptions {
    /// Travels with the data and is signed with it.
    engine::Json types;
};

struct AuthenticatedData {
    bool authentic = false;
    /// Given even when the record is not authentic; null when it has none.
    engine::Json data;
};

/// A signed record is {"contents": {"data", "options"}, "__hash"}. The hash is the SHA-1 digest, in lower-case
/// hexadecimal, of the key followed by the contents' JSON text with its members in order and without blanks.
class BVDataAuth {
public:
    /// The key is shared by all applications that exchange records.
    explicit BVDataAuth(std::string key) : key_(std::move(key)) {}

    /// Raises without a key.
    engine::Json secureData(const engine::Json& data, const SecureOptions& options = {}) const;
    /// Without a key nothing is authentic.
    AuthenticatedData authenticateData(const engine::Json& record) const;

private:
    std::string digest(const engine::Json& contents) const;

    std::string key_;
};

}  // namespace bvkit
