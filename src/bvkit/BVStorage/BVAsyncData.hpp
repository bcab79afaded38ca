/// A key-value table that announces each change through the notification centre and is saved whole as one record. It
/// never loads or saves on its own.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "bvkit/BVCore/Signal.hpp"
#include "engine/core/Json.hpp"

namespace bvkit {

class BVCore;
class BVNotification;
class BVTableToDisk;

/// Carries the value (null for none) and its key. A listener on a store's prefix hears all of its keys.
using DataSignal = SignalPath<engine::Json, std::string>;

inline constexpr std::string_view kDefaultAsyncDataFile = "bvasyncdata.json";

struct BVAsyncDataConfig {
    std::string filename{kDefaultAsyncDataFile};
    /// Key to the crumbs of its signal; no crumbs stand for the key itself.
    std::map<std::string, Crumbs, std::less<>> dataNotifications;
    Crumbs notificationsPrefix;
    /// Whether a key without a value is announced too.
    bool shouldNotifyNils = true;
    /// Only the keys of `dataNotifications` are announced; otherwise each key joins them when it is first announced.
    bool staticFields = false;
};

/// Listeners run inside the call that announces, and may change the store.
class BVAsyncData {
public:
    BVAsyncData(BVCore& core, BVTableToDisk& store, BVAsyncDataConfig config = {});

    /// The stored record, without a store object; empty when there is none.
    static engine::Json peekDataFile(BVTableToDisk& store, std::string_view filename = kDefaultAsyncDataFile);
    /// One stored value; null when there is none.
    static engine::Json peekDataFile(BVTableToDisk& store, std::string_view key, std::string_view filename);

    const BVAsyncDataConfig& config() const { return config_; }
    BVTableToDisk& store() const { return store_; }

    /// Null when the key holds nothing. The reference holds until the store is changed.
    const engine::Json& getLocalData(std::string_view key) const;
    /// The whole table, always an object.
    const engine::Json& getLocalData() const { return data_; }

    /// Null removes the key. Announced, unless it repeats the number, text, boolean or nothing that was there.
    void writeLocalData(std::string key, engine::Json value);
    void writeLocalDataAndSave(std::string key, engine::Json value);
    /// Empties the table and announces every configured key.
    void clearLocalData();
    void clearLocalDataAndSave();

    void sendDataNotification(std::string key);
    void notifyWithPrefix(const Crumbs& crumbs, const engine::Json& value = {}, const std::string& key = {});
    void notifyAllCurrentData();

    void overwriteSavedData();
    /// Clears, then takes over and announces each stored entry.
    void restoreLocalData();
    /// Saves, then clears.
    void hibernateData();

private:
    BVNotification& notification_;
    BVTableToDisk& store_;
    BVAsyncDataConfig config_;
    engine::Json data_ = engine::Json::object();
};

}  // namespace bvkit
