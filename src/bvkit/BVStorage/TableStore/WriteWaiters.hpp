/// Whoever waits for the disk: each is called once the writes made before it asked are stored, each or a later write
/// of its record, and never for a step that was given up.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "bvkit/BVStorage/TableStore/HeldSteps.hpp"
#include "bvkit/BVStorage/TableStore/WriteBatch.hpp"
#include "bvkit/BVStorage/TableStore/WriteQueue.hpp"
#include "engine/core/Listeners.hpp"

namespace bvkit {

class WriteWaiters {
public:
    /// `then` waits for the newest write of each record among `writes`; with none, it is stored already.
    void add(engine::Callback then, const std::vector<const WriteBatch*>& writes);
    /// Whether anybody waits for a write that is pending or committing, which the next commits may store.
    bool isAwaited(const WriteQueue& queue) const;
    /// Moves those whose writes are all stored to the ones `takeStored` gives.
    void collectStored(const WriteQueue& queue);
    /// Whoever asked within one of the given-up steps is dropped uncalled; whoever waits for a given-up write that no
    /// commit can store, and asked later, waits for the rest alone. `newest` is the number of the newest write.
    void forgetGivenUp(const HeldSteps::GivenUp& givenUp, std::uint64_t newest, const WriteQueue& queue);
    /// Those whose writes are all stored, in the order that they asked, each once.
    std::vector<engine::Callback> takeStored();
    /// Those waiting are dropped uncalled: they may be gone already.
    void forget();

private:
    struct Waiter {
        engine::Callback then;
        /// The number of the newest write of each record that it waits for.
        std::map<WriteBatch::Key, std::uint64_t> awaits;
    };

    std::vector<Waiter> waiting_;
    std::vector<engine::Callback> stored_;
};

}  // namespace bvkit
