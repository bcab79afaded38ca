/// The way into the record store: an object model with the stored types, and the default database.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "bvkit/ExternalLibraries/Vestra/Persistent.hpp"
#include "bvkit/ExternalLibraries/Vestra/Vestra.hpp"
#include "engine/core/Files.hpp"

namespace bvkit {

class BVCore;

/// Each user owns one, and with it its classes and connections. Attributes with `coerce` can be of the types
/// "serializable" (a table, stored as JSON) and "bool" (stored as "true" or "false").
class BVDB {
public:
    static constexpr std::string_view fileName = "data.db";

    /// Without `logsDatabaseFailures` a failure of SQLite's logs no call stack: its user reports it as a line.
    explicit BVDB(BVCore& core, bool logsDatabaseFailures = true);

    vestra::Vestra& model() { return model_; }
    vestra::Persistent& store() { return store_; }

    /// The default database, in the documents directory.
    std::filesystem::path path() const;
    /// Replaces the default database by a copy of `file`; a failure leaves it as it was.
    void copyDefaultDB(engine::Directory folder, std::string_view file) const;

private:
    BVCore& core_;
    vestra::Vestra model_;
    vestra::Persistent store_{model_};
};

}  // namespace bvkit
