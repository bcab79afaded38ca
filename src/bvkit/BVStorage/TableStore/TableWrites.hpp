/// The table store's writes on their way to the disk, and who waits for them. A write is pending until a commit takes
/// it, or held while it may not be stored; a commit that takes writes reports them stored or puts them back, and
/// nothing else lets go of them. The writes of one step stand or fall as one: a held write holds back every write made
/// with it, and every later write of those records. Once the unread record is read afresh, the steps that wrote it
/// unread are given up whole, and the later steps held with them go on. Whoever waits for the disk waits for the
/// writes made before it asked, each until it, or a later write of its record, is stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Files.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Listeners.hpp"
#include "engine/core/Time.hpp"

namespace bvkit {

class TableWrites {
public:
    /// A record's file name and directory.
    using Key = std::pair<std::string, engine::Directory>;
    using Records = std::vector<std::pair<Key, engine::Json>>;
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
    void release(const Key& key);
    /// The steps that wrote the unread record while it was unread are dropped whole, since it has been read afresh:
    /// the caller writes it again from what it read. The later steps held with them are released once no other unread
    /// record holds them. Whoever waits only for dropped writes is never called; whoever waits for others as well is
    /// called once those are stored.
    void abandon(const Key& key);
    /// The records of each set of writes that are held together.
    std::vector<std::vector<Key>> held() const;
    /// Writes made from now on were not made with those made before.
    void endStep();

    /// The newest pending, held or committing write of the record, unless it is held unread; null when there is none.
    const engine::Json* find(const Key& key) const;
    const Records& pending() const { return pending_.records; }
    const Records& committing() const { return committing_.records; }
    bool isCommitting() const { return committing_.running; }
    /// When the oldest pending or committing write that is not stored yet was made; a write that replaced another
    /// unstored one counts from that one. Held writes do not count: they wait for their record to be read.
    std::optional<engine::Milliseconds> unstoredSince() const;

    /// Whether a commit has something to store: after a failure, only once something is written again or the
    /// application leaves, so that a disk that stays full is not tried in every step.
    bool isDue(bool leaving) const;
    /// Leaves the pending writes for the next write or for the application's leaving.
    void postpone() { waitForWrite_ = true; }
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
    bool isAwaited() const;
    /// Those whose writes are all stored, in the order that they asked, each once.
    std::vector<engine::Callback> takeStored();
    /// Those waiting are dropped uncalled: they may be gone already.
    void forgetWaiters();

private:
    struct Batch {
        Records records;
        /// The number of each record's write.
        std::vector<std::uint64_t> numbers;
        /// When the oldest of the writes of each record that this one stands for was made.
        std::vector<engine::Milliseconds> since;
        bool running = false;
    };
    /// The writes of a step that wrote an unread record: from the number of its first write to that of its last, which
    /// is open while the step goes on.
    struct BlindStep {
        Key unread;
        std::uint64_t first = 0;
        std::optional<std::uint64_t> last;

        bool holds(std::uint64_t number, std::uint64_t newest) const {
            return number >= first && number <= last.value_or(newest);
        }
    };
    /// Writes held together, since they were made together with one that may not be stored yet.
    struct Held {
        Batch writes;
        /// The records whose writes would bury what the disk holds of them, which this session has not read.
        std::set<Key> unread;
        /// The steps that wrote those records.
        std::vector<BlindStep> blind;
    };
    struct Waiter {
        engine::Callback then;
        /// The number of the newest write of each record that it waits for.
        std::map<Key, std::uint64_t> awaits;
    };

    void add(const Key& key, engine::Json data, bool unread);
    /// The held writes that the record's write belongs with, if any, after joining those of this step with them.
    std::optional<std::uint64_t> heldWith(const Key& key);
    /// Moves the writes of `from` to `into`.
    void join(std::uint64_t from, std::uint64_t into);
    /// Moves this step's pending writes to the held ones of `into`. What earlier steps wrote stays pending, also the
    /// writes of theirs that this step's writes had replaced.
    void holdPending(std::uint64_t into);
    /// Keeps the newer of the two pending writes of a record, and an earlier step's write that a write of this step
    /// replaces, until the step ends.
    void putPending(const Key& key, engine::Json data, std::uint64_t number, engine::Milliseconds since);
    /// The held writes that the record belongs with, or nothing.
    std::optional<std::uint64_t> groupOf(const Key& key) const;

    /// Drops the writes of the steps that wrote `key` unread from the held writes `group`, and adds those steps to
    /// `blind`; gives what was dropped.
    Batch dropBlindSteps(std::uint64_t group, const Key& key, std::vector<BlindStep>& blind);
    /// Whoever asked within one of the given-up `steps` is dropped uncalled; whoever waits for a write of `dropped`
    /// that no commit can store, and asked later, waits for the rest alone.
    void forgetDroppedWrites(const Batch& dropped, const std::vector<BlindStep>& steps);

    /// Keeps the newer of the two writes of a record, and the time of the older.
    static void put(Batch& batch, const Key& key, engine::Json data, std::uint64_t number, engine::Milliseconds since);
    static void putAll(Batch& batch, Batch from);
    /// Where the record's write is in `batch`, if it is there.
    static std::optional<std::size_t> indexIn(const Batch& batch, const Key& key);
    /// The record's write in `batch`, or null.
    static const engine::Json* findIn(const Batch& batch, const Key& key);
    /// The number of the newest write of the record in `batch`, or 0.
    static std::uint64_t numberIn(const Batch& batch, const Key& key);
    /// Puts the write at `index` of `from`, with its number and time, into `batch`.
    static void putCopy(Batch& batch, const Batch& from, std::size_t index);
    /// The number of the record's newest write that a commit may store, or 0.
    std::uint64_t storable(const Key& key) const;
    bool isStored(const Key& key, std::uint64_t number) const;
    /// Moves those whose writes are all stored to `stored_`.
    void collectStored();

    Batch pending_;
    /// The pending writes of earlier steps that this step's writes replaced.
    Batch replaced_;
    Batch committing_;
    std::map<std::uint64_t, Held> held_;
    std::uint64_t lastHeld_ = 0;
    /// The held writes that this step's writes belong with.
    std::optional<std::uint64_t> stepHeld_;
    /// The number of the newest write of each record that is stored.
    std::map<Key, std::uint64_t> onDisk_;
    std::uint64_t lastNumber_ = 0;
    /// The number of this step's first write.
    std::uint64_t stepStart_ = 1;
    bool waitForWrite_ = false;
    std::vector<Waiter> waiting_;
    std::vector<engine::Callback> stored_;
    Clock clock_;
};

}  // namespace bvkit
