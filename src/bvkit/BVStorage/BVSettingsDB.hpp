/// Settings held as the rows of a table `settings`, for games that keep a database of their own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bvkit/ExternalLibraries/Sqlite.hpp"
#include "engine/core/Subscription.hpp"

namespace bvkit {

class BVCore;

/// A statement that fails changes nothing and is not reported.
class BVSettingsDB {
public:
    struct Setting {
        std::string key;
        std::string defaultValue;
    };

    /// Runs `init`. The connection is closed when the application exits.
    BVSettingsDB(BVCore& core, SqliteConnection& db, std::vector<Setting> settings);

    /// Creates the table and gives each configured key that has no row its default.
    void init();
    /// A key without a row changes nothing.
    void save(const std::string& key, const std::string& value);
    std::optional<std::string> load(const std::string& key);

private:
    std::optional<SqlRow> run(std::string_view sql, const SqlParameters& parameters = {});

    BVCore& core_;
    SqliteConnection& db_;
    std::vector<Setting> settings_;
    engine::Subscription exit_;
};

}  // namespace bvkit
