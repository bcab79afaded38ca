#include "bvkit/BVStorage/BVAsyncData.hpp"

#include <utility>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"

namespace bvkit {

BVAsyncData::BVAsyncData(BVCore& core, BVTableToDisk& store, BVAsyncDataConfig config)
    : notification_(core.notification), store_(store), config_(std::move(config)) {
    for (auto& [key, crumbs] : config_.dataNotifications) {
        if (crumbs.empty()) crumbs = {key};
    }
}

Json BVAsyncData::peekDataFile(BVTableToDisk& store, std::string_view filename) {
    return store.readObject(filename);
}

Json BVAsyncData::peekDataFile(BVTableToDisk& store, std::string_view key, std::string_view filename) {
    return engine::member(store.readObject(filename), key);
}

const Json& BVAsyncData::getLocalData(std::string_view key) const {
    return engine::member(data_, key);
}

void BVAsyncData::writeLocalData(std::string key, Json value) {
    const Json& old = getLocalData(key);
    if (!old.is_structured() && old == value) return;
    if (value.is_null()) {
        data_.erase(key);
    } else {
        data_[key] = std::move(value);
    }
    sendDataNotification(std::move(key));
}

void BVAsyncData::writeLocalDataAndSave(std::string key, Json value) {
    writeLocalData(std::move(key), std::move(value));
    overwriteSavedData();
}

void BVAsyncData::clearLocalData() {
    data_ = Json::object();
    notifyAllCurrentData();
}

void BVAsyncData::clearLocalDataAndSave() {
    clearLocalData();
    overwriteSavedData();
}

void BVAsyncData::sendDataNotification(std::string key) {
    if (!config_.staticFields) config_.dataNotifications.try_emplace(key, Crumbs{key});
    const auto configured = config_.dataNotifications.find(key);
    // A copy, because a listener may write the key while later listeners still wait for the value.
    const Json value = getLocalData(key);
    if (configured == config_.dataNotifications.end() || (value.is_null() && !config_.shouldNotifyNils)) return;
    notifyWithPrefix(configured->second, value, key);
}

void BVAsyncData::notifyWithPrefix(const Crumbs& crumbs, const Json& value, const std::string& key) {
    DataSignal signal{config_.notificationsPrefix};
    signal.crumbs.insert(signal.crumbs.end(), crumbs.begin(), crumbs.end());
    notification_.notify(signal, value, key);
}

void BVAsyncData::notifyAllCurrentData() {
    for (const auto& configured : config_.dataNotifications) {
        sendDataNotification(configured.first);
    }
}

void BVAsyncData::overwriteSavedData() {
    store_.write(data_, config_.filename);
}

void BVAsyncData::restoreLocalData() {
    // A listener may save while it hears of the restore, so the record is read, and then taken over whole, before
    // anything that it holds is announced.
    const Json stored = store_.readObject(config_.filename);
    clearLocalData();
    data_.update(stored);
    for (const auto& entry : stored.items()) {
        if (!getLocalData(entry.key()).is_null()) sendDataNotification(entry.key());
    }
}

void BVAsyncData::hibernateData() {
    overwriteSavedData();
    clearLocalData();
}

}  // namespace bvkit
