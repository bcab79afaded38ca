#include "bvkit/BVStorage/BVSettingsDB.hpp"

#include <utility>

#include <fmt/format.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/core/Loop.hpp"

namespace bvkit {

BVSettingsDB::BVSettingsDB(BVCore& core, SqliteConnection& db, std::vector<Setting> settings)
    : core_(core), db_(db), settings_(std::move(settings)) {
    init();
    exit_ = core.runtime.loop().subscribe<engine::SystemEvent>([this](const engine::SystemEvent& event) {
        if (event.type == engine::SystemEvent::Type::Exit) db_.close();
    });
}

void BVSettingsDB::init() {
    run("CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT)");
    for (const Setting& setting : settings_) {
        run("INSERT OR IGNORE INTO settings VALUES (?, ?)", {setting.key, setting.defaultValue});
    }
}

void BVSettingsDB::save(const std::string& key, const std::string& value) {
    run("UPDATE settings SET value = ? WHERE name = ?", {value, key});
    if (core_.config.debug) load(key);
}

std::optional<std::string> BVSettingsDB::load(const std::string& key) {
    if (const auto row = run("SELECT value FROM settings WHERE name = ?", {key})) return textIn(*row, "value");
    core_.print(fmt::format("ERROR: [BVSettings DB] Key: {} not found. Verify config file.", key));
    return std::nullopt;
}

std::optional<SqlRow> BVSettingsDB::run(std::string_view sql, const SqlParameters& parameters) {
    try {
        return db_.query(sql, parameters).next();
    } catch (const SqliteError&) {
        return std::nullopt;
    }
}

}  // namespace bvkit
