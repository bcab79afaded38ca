#include "bvkit/BVInteraction/BVInteractionUsageData.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/RecordShape.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/core/Clock.hpp"

namespace bvkit {

double UsageRecord::now() const {
    return clock_.wall().count();
}

BVInteractionUsageData::BVInteractionUsageData(BVCore& core, BVTableToDisk& store, double versionCode)
    : core_(core),
      versionCode_(versionCode),
      records_(store.readObject(kFileName)),
      suspendOrExit_(core.onSuspendOrExit([this, &store] { store.write(records_, kFileName); })) {
    reportWrongTypes(store, kFileName, records_, {{"*", Json::object()}});
}

UsageRecord BVInteractionUsageData::recordOf(const std::string& interactionId) {
    Json& record = records_[interactionId];
    if (!record.is_object()) record = Json::object();
    return {record, versionCode_, core_.runtime.clock()};
}

}  // namespace bvkit
