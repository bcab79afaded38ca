#include "bvkit/BVStorage/TableStore/TableWrites.hpp"

#include <utility>

#include <nlohmann/json.hpp>

namespace bvkit {

using engine::Json;

TableWrites::TableWrites(Clock clock) : clock_(std::move(clock)) {}

void TableWrites::write(const Key& key, Json data) {
    add(key, std::move(data), false);
}

void TableWrites::hold(const Key& key, Json data) {
    add(key, std::move(data), true);
}

void TableWrites::add(const Key& key, Json data, bool unread) {
    const std::uint64_t number = ++lastNumber_;
    const engine::Milliseconds now = clock_ ? clock_() : engine::Milliseconds{};
    if (held_.holdsWriteOf(key, unread, stepStart_, queue_)) {
        held_.put(key, std::move(data), number, now, unread, stepStart_, queue_);
    } else {
        queue_.add(key, std::move(data), number, now, stepStart_);
    }
}

void TableWrites::abandon(const Key& key) {
    if (const std::optional<HeldSteps::GivenUp> givenUp = held_.abandon(key, lastNumber_, queue_))
        waiters_.forgetGivenUp(*givenUp, lastNumber_, queue_);
}

void TableWrites::endStep() {
    held_.endStep(lastNumber_);
    stepStart_ = lastNumber_ + 1;
    queue_.endStep();
}

const Json* TableWrites::find(const Key& key) const {
    // An earlier step's write stays pending beside the held write of this step that replaced it.
    std::vector<const WriteBatch*> batches{&queue_.pending(), &queue_.committing()};
    const std::vector<const WriteBatch*> held = held_.readable(key);
    batches.insert(batches.end(), held.begin(), held.end());
    return newestWrite(batches, key);
}

void TableWrites::begin(const std::function<void(const Records&)>& start) {
    endStep();
    try {
        queue_.begin(start);
    } catch (...) {
        fail(true);
        throw;
    }
}

void TableWrites::finish(const std::vector<Key>& failed, bool waitForWrite) {
    queue_.finish(failed, waitForWrite, stepStart_);
    waiters_.collectStored(queue_);
}

void TableWrites::fail(bool waitForWrite) {
    queue_.fail(waitForWrite, stepStart_);
    waiters_.collectStored(queue_);
}

void TableWrites::whenStored(engine::Callback then) {
    std::vector<const WriteBatch*> batches{&queue_.committing(), &queue_.pending()};
    const std::vector<const WriteBatch*> held = held_.writes();
    batches.insert(batches.end(), held.begin(), held.end());
    waiters_.add(std::move(then), batches);
}

}  // namespace bvkit
