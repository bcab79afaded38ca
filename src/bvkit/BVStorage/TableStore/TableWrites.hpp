/// The table store's writes on their way to the disk, and who waits for them: numbers each write and marks the steps,
/// and keeps the queue of writes, the held steps and the waiters in step with each other.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "bvkit/BVStorage/TableStore/HeldSteps.hpp"
#include "bvkit/BVStorage/TableStore/WriteBatch.hpp"
#include "bvkit/BVStorage/TableStore/WriteQueue.hpp"
#include "bvkit/BVStorage/TableStore/WriteWaiters.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Listeners.hpp"
#include "engine/core/Time.hpp"

namespace bvkit {

class TableWrites {
public:
    /// A record's file name and directory.
    using Key = WriteBatch::Key;
    using Records = WriteBatch::Records;
    /// The time of a write, for how long it has waited for the disk; none by default.
    using Clock = std::function<engine::Milliseconds()>;

    explicit TableWrites(Clock clock = {});

    /// To be stored by the next commit, in place of the record's earlier pending or held write; held, if the record
    /// is held or this step's writes are.
    void write(const Key& key, engine::Json data);
    /// Kept out of the commits until it is released: the record on the disk has not been read, and would be buried.
    /// The step's other writes, before and after it, are held with it.
    void hold(const Key& key, engine::Json data);
    /// The writes held with the record go with the next commit.
    void release(const Key& key) { held_.release(key, queue_); }
    /// The steps that wrote the unread record while it was unread are dropped whole, since it has been read afresh:
    /// the caller writes it again from what it read. The later steps held with them are released once no other unread
    /// record holds them. Whoever waits only for dropped writes is never called; whoever waits for others as well is
    /// called once those are stored.
    void abandon(const Key& key);
    /// The records of each set of writes that are held together.
    std::vector<std::vector<Key>> held() const { return held_.unread(); }
    /// Writes made from now on were not made with those made before.
    void endStep();

    /// The newest pending, held or committing write of the record, unless it is held unread; null when there is none.
    const engine::Json* find(const Key& key) const;
    const Records& pending() const { return queue_.pending().records; }
    const Records& committing() const { return queue_.committing().records; }
    bool isCommitting() const { return queue_.isCommitting(); }
    /// When the oldest pending or committing write that is not stored yet was made; a write that replaced another
    /// unstored one counts from that one. Held writes do not count: they wait for their record to be read.
    std::optional<engine::Milliseconds> unstoredSince() const { return queue_.unstoredSince(); }

    /// Whether a commit has something to store: after a failure, only once something is written again or the
    /// application leaves, so that a disk that stays full is not tried in every step.
    bool isDue(bool leaving) const { return queue_.isDue(leaving); }
    /// Leaves the pending writes for the next write or for the application's leaving.
    void postpone() { queue_.postpone(); }
    /// Hands the pending writes to `start`, which begins their commit; `finish` ends it. If `start` throws, they are
    /// pending again. Only one commit runs at a time. It ends the step.
    void begin(const std::function<void(const Records&)>& start);
    /// Ends the running commit: the writes of `failed` are pending again, before those written since, and the rest
    /// are stored. With `waitForWrite` what failed is postponed, unless something was written meanwhile.
    void finish(const std::vector<Key>& failed, bool waitForWrite);
    /// Ends it with none of its writes stored.
    void fail(bool waitForWrite);

    /// Calls `then`, through `takeStored`, once every write made so far is stored.
    void whenStored(engine::Callback then);
    /// Whether anybody waits for a write that is pending or committing, which the next commits may store.
    bool isAwaited() const { return waiters_.isAwaited(queue_); }
    /// Those whose writes are all stored, in the order that they asked, each once.
    std::vector<engine::Callback> takeStored() { return waiters_.takeStored(); }
    /// Those waiting are dropped uncalled: they may be gone already.
    void forgetWaiters() { waiters_.forget(); }

private:
    void add(const Key& key, engine::Json data, bool unread);

    WriteQueue queue_;
    HeldSteps held_;
    WriteWaiters waiters_;
    std::uint64_t lastNumber_ = 0;
    /// The number of this step's first write.
    std::uint64_t stepStart_ = 1;
    Clock clock_;
};

}  // namespace bvkit
