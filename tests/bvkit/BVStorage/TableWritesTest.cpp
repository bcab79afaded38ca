/*
 * Drives a queue of record writes by hand, with no disk behind it. Writes and waiting callbacks go
 * in, begin hands the pending records to a commit, and finish or fail ends that commit. Callbacks
 * that have become due are taken with takeStored and run by the fixture, which notes their names,
 * so a check sees who was called and in what order.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVStorage/TableWrites.hpp"

namespace bvkit {
namespace {

using engine::Directory;
using engine::Json;
using testing::ElementsAre;
using testing::IsEmpty;

const TableWrites::Key kSave{"save", Directory::Documents};
const TableWrites::Key kOther{"other", Directory::Documents};

class TableWritesTest : public testing::Test {
protected:
    void await(std::string name) {
        writes.whenStored([this, name] { called.push_back(name); });
    }
    // Runs what is due and empties the list of names, so a second call reports only what became
    // due since the first.
    std::vector<std::string> takeCalled() {
        for (const engine::Callback& then : writes.takeStored()) {
            then();
        }
        return std::exchange(called, {});
    }
    std::vector<TableWrites::Key> pendingKeys() {
        std::vector<TableWrites::Key> keys;
        for (const auto& record : writes.pending()) {
            keys.push_back(record.first);
        }
        return keys;
    }

    TableWrites writes;
    std::vector<std::string> called;
};

TEST_F(TableWritesTest, WhoWaitsIsCalledOnceTheWritesBeforeItAreStored) {
    await("nothing to wait for");
    writes.write(kSave, 1);
    await("first");
    writes.begin([](const TableWrites::Records&) {});
    writes.write(kOther, 2);
    await("both");
    EXPECT_THAT(takeCalled(), ElementsAre("nothing to wait for"));

    // The commit began with kSave alone. kOther was written after begin, so "both" has to wait for
    // the next commit.
    writes.finish({}, false);
    EXPECT_THAT(takeCalled(), ElementsAre("first"));
    EXPECT_TRUE(writes.isAwaited());
    writes.begin([](const TableWrites::Records&) {});
    writes.finish({}, false);
    EXPECT_THAT(takeCalled(), ElementsAre("both"));
    EXPECT_FALSE(writes.isAwaited());
}

TEST_F(TableWritesTest, WhatACommitDoesNotStoreGoesBackWithThoseWaitingForIt) {
    writes.write(kSave, 1);
    writes.write(kOther, 1);
    await("waiting");
    // A throw out of begin ends the commit at once: both records are pending again in their old
    // order, and "waiting" stays registered.
    EXPECT_THROW(writes.begin([](const TableWrites::Records&) { throw std::runtime_error("no"); }), std::runtime_error);
    EXPECT_FALSE(writes.isCommitting());
    EXPECT_THAT(pendingKeys(), ElementsAre(kSave, kOther));
    // Not tried again in every step.
    EXPECT_FALSE(writes.isDue(false));
    EXPECT_TRUE(writes.isDue(true));

    writes.begin([](const TableWrites::Records&) {});
    writes.write(kSave, 2);
    // The first argument lists what was not stored. Here kOther goes back, while kSave already has
    // the newer value 2 pending from the write made during the commit.
    writes.finish({kOther}, true);
    EXPECT_THAT(takeCalled(), IsEmpty());
    // What failed comes first, and the newer write of a record stays.
    EXPECT_THAT(pendingKeys(), ElementsAre(kOther, kSave));
    EXPECT_EQ(*writes.find(kSave), 2);
    EXPECT_TRUE(writes.isDue(false));

    writes.begin([](const TableWrites::Records&) {});
    // A failed commit keeps the callback too, so "waiting" is called once, after the commit that
    // stores everything.
    writes.fail(true);
    writes.begin([](const TableWrites::Records&) {});
    writes.finish({}, false);
    EXPECT_THAT(takeCalled(), ElementsAre("waiting"));
}

TEST_F(TableWritesTest, AHeldWriteIsStoredOnlyOnceReleasedAndNeverOnceGivenUp) {
    writes.hold(kSave, 1);
    writes.write(kOther, 1);
    await("released");
    EXPECT_EQ(writes.find(kSave), nullptr);
    writes.begin([](const TableWrites::Records& records) { EXPECT_EQ(records.size(), 1U); });
    writes.finish({}, false);
    EXPECT_THAT(takeCalled(), IsEmpty());
    // Only held writes are waited for, which no commit can store: a step's end need not wait for the disk.
    EXPECT_FALSE(writes.isAwaited());

    writes.release(kSave);
    writes.begin([](const TableWrites::Records&) {});
    writes.finish({}, false);
    EXPECT_THAT(takeCalled(), ElementsAre("released"));

    writes.hold(kSave, 2);
    await("given up");
    // Giving up a held write also drops the callback that waited for it. The later write under the
    // same key does not revive "given up".
    writes.abandon(kSave);
    writes.write(kSave, 3);
    await("later");
    writes.begin([](const TableWrites::Records&) {});
    writes.finish({}, false);
    EXPECT_THAT(takeCalled(), ElementsAre("later"));
}

}  // namespace
}  // namespace bvkit
