/// The writes that wait for a commit, and their hand-off to it and back: a commit takes the pending writes and reports
/// them stored or puts them back, and nothing else lets go of them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "bvkit/BVStorage/TableStore/WriteBatch.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Time.hpp"

namespace bvkit {

class WriteQueue {
public:
    using Key = WriteBatch::Key;

    /// To be stored by the next commit, in place of the record's earlier pending write. An earlier step's write that
    /// it replaces is kept aside until the step ends, for `takeStep`. `stepStart` is the number of this step's first
    /// write.
    void add(const Key& key, engine::Json data, std::uint64_t number, engine::Milliseconds since,
             std::uint64_t stepStart);
    /// This step's pending writes, taken out of the queue. What earlier steps wrote stays pending, also the writes of
    /// theirs that this step's writes had replaced.
    WriteBatch takeStep(std::uint64_t stepStart);
    /// Writes that were kept out of the commits go with the next one.
    void putBack(WriteBatch writes);
    /// Forgets the earlier steps' writes that this step replaced.
    void endStep();

    const WriteBatch& pending() const { return pending_; }
    const WriteBatch& committing() const { return committing_; }
    bool isCommitting() const { return running_; }
    /// When the oldest pending or committing write that is not stored yet was made; a write that replaced another
    /// unstored one counts from that one.
    std::optional<engine::Milliseconds> unstoredSince() const;

    /// Whether a commit has something to store: after a failure, only once something is written again or the
    /// application leaves, so that a disk that stays full is not tried in every step.
    bool isDue(bool leaving) const;
    /// Leaves the pending writes for the next write or for the application's leaving.
    void postpone() { waitForWrite_ = true; }
    /// Hands the pending writes to `start`, which begins their commit; `finish` or `fail` ends it, also when `start`
    /// throws. Only one commit runs at a time.
    void begin(const std::function<void(const WriteBatch::Records&)>& start);
    /// Ends the running commit: the writes of `failed` are pending again, before those written since, and the rest
    /// are stored. With `waitForWrite` what failed is postponed, unless something was written meanwhile.
    void finish(const std::vector<Key>& failed, bool waitForWrite, std::uint64_t stepStart);
    /// Ends it with none of its writes stored.
    void fail(bool waitForWrite, std::uint64_t stepStart);

    /// The number of the record's newest write that a commit may store, or 0.
    std::uint64_t storable(const Key& key) const;
    /// Whether the record's write of `number`, or a later one, is stored.
    bool isStored(const Key& key, std::uint64_t number) const;

private:
    /// Keeps the newer of the two pending writes of a record, and an earlier step's write that a write of this step
    /// replaces, until the step ends.
    void putPending(const Key& key, engine::Json data, std::uint64_t number, engine::Milliseconds since,
                    std::uint64_t stepStart);

    WriteBatch pending_;
    /// The pending writes of earlier steps that this step's writes replaced.
    WriteBatch replaced_;
    WriteBatch committing_;
    bool running_ = false;
    /// The number of the newest write of each record that is stored.
    std::map<Key, std::uint64_t> onDisk_;
    bool waitForWrite_ = false;
};

}  // namespace bvkit
