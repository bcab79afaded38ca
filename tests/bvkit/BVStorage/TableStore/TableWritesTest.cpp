#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVStorage/TableStore/TableWrites.hpp"

namespace bvkit {
namespace {

using engine::Directory;
using engine::Json;
using testing::ElementsAre;
using testing::IsEmpty;

const TableWrites::Key kSave{"save", Directory::Documents};
const TableWrites::Key kOther{"other", Directory::Documents};
const TableWrites::Key kThird{"third", Directory::Documents};
const TableWrites::Key kFourth{"fourth", Directory::Documents};
const TableWrites::Key kFifth{"fifth", Directory::Documents};

class TableWritesTest : public testing::Test {
protected:
    void await(std::string name) {
        writes.whenStored([this, name] { called.push_back(name); });
    }
    std::vector<std::string> takeCalled() {
        for (const engine::Callback& then : writes.takeStored()) {
            then();
        }
        return std::exchange(called, {});
    }
    /// For each case of a table.
    void startAfresh() {
        writes = TableWrites();
        called.clear();
    }
    /// What a read of the record finds unsaved.
    std::optional<Json> found(const TableWrites::Key& key) const {
        const Json* write = writes.find(key);
        return write ? std::optional(*write) : std::nullopt;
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
    EXPECT_THROW(writes.begin([](const TableWrites::Records&) { throw std::runtime_error("no"); }), std::runtime_error);
    EXPECT_FALSE(writes.isCommitting());
    EXPECT_THAT(pendingKeys(), ElementsAre(kSave, kOther));
    // Not tried again in every step.
    EXPECT_FALSE(writes.isDue(false));
    EXPECT_TRUE(writes.isDue(true));

    writes.begin([](const TableWrites::Records&) {});
    writes.write(kSave, 2);
    writes.finish({kOther}, true);
    EXPECT_THAT(takeCalled(), IsEmpty());
    // What failed comes first, and the newer write of a record stays.
    EXPECT_THAT(pendingKeys(), ElementsAre(kOther, kSave));
    EXPECT_EQ(found(kSave), 2);
    EXPECT_TRUE(writes.isDue(false));

    writes.begin([](const TableWrites::Records&) {});
    writes.fail(true);
    writes.begin([](const TableWrites::Records&) {});
    writes.finish({}, false);
    EXPECT_THAT(takeCalled(), ElementsAre("waiting"));
}

TEST_F(TableWritesTest, AHeldWriteIsStoredOnlyOnceReleasedAndNeverOnceGivenUp) {
    writes.hold(kSave, 1);
    writes.endStep();
    writes.write(kOther, 1);
    await("released");
    EXPECT_EQ(found(kSave), std::nullopt);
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
    writes.abandon(kSave);
    writes.write(kSave, 3);
    await("later");
    writes.begin([](const TableWrites::Records&) {});
    writes.finish({}, false);
    EXPECT_THAT(takeCalled(), ElementsAre("later"));
}

// A grant writes credits, counts and the entry that says it was granted: stored apart, they would grant it twice or
// not at all.
TEST_F(TableWritesTest, AHeldWriteHoldsBackTheWritesMadeWithItAndTheLaterWritesOfTheirRecords) {
    writes.write(kOther, 1);
    writes.hold(kSave, 1);
    writes.write(kThird, 1);
    await("step");
    EXPECT_THAT(pendingKeys(), IsEmpty());
    // What was held with the unread record reads as written.
    EXPECT_EQ(found(kOther), 1);
    EXPECT_EQ(found(kSave), std::nullopt);
    EXPECT_THAT(writes.held(), ElementsAre(ElementsAre(kSave)));

    writes.endStep();
    writes.write(kOther, 2);
    writes.write(kFourth, 2);
    writes.endStep();
    writes.write(kFifth, 3);
    EXPECT_THAT(pendingKeys(), ElementsAre(kFifth));
    // Reading a record that was read before gives up nothing.
    writes.abandon(kOther);
    writes.begin([](const TableWrites::Records&) {});
    writes.finish({}, false);
    EXPECT_THAT(takeCalled(), IsEmpty());

    writes.release(kOther);
    EXPECT_THAT(pendingKeys(), ElementsAre(kOther, kSave, kThird, kFourth));
    writes.begin([](const TableWrites::Records&) {});
    writes.finish({}, false);
    EXPECT_THAT(takeCalled(), ElementsAre("step"));
}

// A grant of the earlier step waits for a commit while the next step writes one of its records again, with a record
// that could not be read: whatever becomes of the later step, the grant goes to the disk.
TEST_F(TableWritesTest, AHoldTakesOnlyItsOwnStepAndOnlyThatStepIsGivenUp) {
    for (const bool committing : {true, false}) {
        SCOPED_TRACE(committing ? "the earlier step's commit fails" : "the earlier step's writes are pending");
        startAfresh();
        writes.write(kOther, 1);
        writes.write(kThird, 1);
        if (committing) writes.begin([](const TableWrites::Records&) {});
        await("earlier step");
        writes.endStep();
        writes.write(kFourth, 2);
        writes.write(kOther, 2);
        writes.hold(kSave, 2);
        writes.write(kFifth, 2);
        if (committing) writes.fail(false);
        EXPECT_THAT(pendingKeys(), ElementsAre(kOther, kThird));
        // The step reads as written.
        EXPECT_EQ(found(kOther), 2);
        EXPECT_EQ(found(kFourth), 2);

        writes.abandon(kSave);
        EXPECT_EQ(found(kOther), 1);
        EXPECT_EQ(found(kFourth), std::nullopt);
        EXPECT_EQ(found(kFifth), std::nullopt);
        writes.begin([](const TableWrites::Records& records) {
            EXPECT_THAT(records, ElementsAre(std::pair{kOther, Json(1)}, std::pair{kThird, Json(1)}));
        });
        writes.finish({}, false);
        EXPECT_THAT(takeCalled(), ElementsAre("earlier step"));
    }
}

TEST_F(TableWritesTest, TheNewerWriteOfARecordWinsOverAnOlderOneThatFailedAndComesBack) {
    for (const bool released : {true, false}) {
        SCOPED_TRACE(released ? "the held write is released" : "the held write is given up");
        startAfresh();
        writes.write(kOther, 1);
        writes.write(kThird, 1);
        writes.begin([](const TableWrites::Records&) {});
        writes.write(kThird, 2);
        writes.hold(kSave, 2);
        writes.write(kOther, 2);
        writes.finish({kOther, kThird}, false);
        EXPECT_EQ(found(kOther), 2);
        EXPECT_EQ(found(kThird), 2);
        await("all");
        if (released) {
            writes.release(kSave);
        } else {
            writes.abandon(kSave);
        }
        const Json other = released ? 2 : 1;
        EXPECT_EQ(found(kOther), other);
        EXPECT_EQ(found(kThird), other);
        writes.begin([&](const TableWrites::Records& records) {
            EXPECT_THAT(records, testing::Contains(std::pair{kOther, other}));
            EXPECT_THAT(records, testing::Contains(std::pair{kThird, other}));
        });
        writes.finish({}, false);
        EXPECT_EQ(takeCalled(), released ? std::vector<std::string>{"all"} : std::vector<std::string>{});
    }
}

TEST_F(TableWritesTest, AStepThatWritesAHeldRecordIsHeldWholeAndJoinsTheHeldSteps) {
    writes.hold(kSave, 1);
    writes.write(kOther, 1);
    writes.endStep();
    // The step's earlier write goes with its later write of a held record.
    writes.write(kThird, 2);
    writes.write(kOther, 2);
    EXPECT_THAT(pendingKeys(), IsEmpty());
    writes.endStep();
    // Another unread record, whose step writes a record of the held steps: the three stand or fall as one.
    writes.hold(kFourth, 3);
    writes.write(kOther, 3);
    EXPECT_THAT(writes.held(), ElementsAre(testing::UnorderedElementsAre(kSave, kFourth)));
    EXPECT_EQ(found(kSave), std::nullopt);
    EXPECT_EQ(found(kFourth), std::nullopt);
    EXPECT_EQ(found(kOther), 3);
    EXPECT_EQ(found(kThird), 2);

    // Once one unread record turns out to be absent, the other still holds them all.
    writes.endStep();
    writes.write(kFourth, 4);
    EXPECT_THAT(pendingKeys(), IsEmpty());
    // Read afresh, the other gives up the step that wrote it unread; the later steps were made from what they read.
    writes.abandon(kSave);
    EXPECT_THAT(writes.held(), IsEmpty());
    EXPECT_EQ(found(kSave), std::nullopt);
    EXPECT_THAT(pendingKeys(), testing::UnorderedElementsAre(kOther, kThird, kFourth));
    EXPECT_EQ(found(kOther), 3);
    EXPECT_EQ(found(kThird), 2);
    EXPECT_EQ(found(kFourth), 4);
}

// A step writes a record that it could not read (a promotion it shows), and a later step a purchase's grant with a
// record of that step. Read afresh, the unread record gives up its own step whole, never the purchase; whoever waits
// for the purchase is called once it is stored.
TEST_F(TableWritesTest, ARecordReadAfreshGivesUpOnlyTheStepsThatWroteItUnread) {
    for (const bool unreadInTheLaterStep : {false, true}) {
        SCOPED_TRACE(unreadInTheLaterStep ? "the later step writes the unread record too" : "it does not");
        startAfresh();
        writes.hold(kSave, 1);
        writes.write(kOther, 1);
        writes.write(kFifth, 1);
        await("the unread step");
        writes.endStep();
        writes.write(kOther, 2);
        writes.write(kThird, 2);
        if (unreadInTheLaterStep) writes.hold(kSave, 2);
        await("the purchase");
        writes.endStep();
        EXPECT_THAT(pendingKeys(), IsEmpty());

        writes.abandon(kSave);
        if (unreadInTheLaterStep) {
            // That step wrote it unread as well: it goes too, and nothing is left.
            EXPECT_THAT(pendingKeys(), IsEmpty());
            EXPECT_EQ(found(kOther), std::nullopt);
            continue;
        }
        EXPECT_THAT(pendingKeys(), ElementsAre(kOther, kThird));
        EXPECT_EQ(found(kFifth), std::nullopt) << "the unread step is given up whole";
        writes.begin([](const TableWrites::Records& records) {
            EXPECT_THAT(records, ElementsAre(std::pair{kOther, Json(2)}, std::pair{kThird, Json(2)}));
        });
        writes.finish({}, false);
        EXPECT_THAT(takeCalled(), ElementsAre("the purchase"));
        writes.write(kFifth, 3);
        writes.begin([](const TableWrites::Records&) {});
        writes.finish({}, false);
        EXPECT_THAT(takeCalled(), IsEmpty()) << "what waits for the given-up step alone is never called";
    }
}

// The player is told once a write has waited for the disk for a while, however often it is written again meanwhile.
TEST_F(TableWritesTest, AWriteWaitsFromTheFirstOfItsRecordsWritesThatIsNotStored) {
    engine::Milliseconds now{100};
    writes = TableWrites([&now] { return now; });
    EXPECT_EQ(writes.unstoredSince(), std::nullopt);
    writes.write(kSave, 1);
    writes.endStep();
    now = engine::Milliseconds{200};
    writes.write(kSave, 2);
    writes.endStep();
    writes.hold(kOther, 2);
    EXPECT_EQ(writes.unstoredSince(), engine::Milliseconds{100});
    writes.begin([](const TableWrites::Records&) {});
    now = engine::Milliseconds{300};
    writes.write(kSave, 3);
    writes.fail(true);
    EXPECT_EQ(writes.unstoredSince(), engine::Milliseconds{100}) << "a failed write comes back with its time";
    writes.begin([](const TableWrites::Records&) {});
    writes.finish({}, false);
    EXPECT_EQ(writes.unstoredSince(), std::nullopt) << "held writes wait for a read, not for the disk";
    writes.write(kSave, 4);
    EXPECT_EQ(writes.unstoredSince(), engine::Milliseconds{300});
}

// Once the unread record turns out to be absent, its next write lets the others go with it.
TEST_F(TableWritesTest, ANonHeldWriteOfTheUnreadRecordReleasesItsStep) {
    writes.hold(kSave, 2);
    writes.write(kOther, 3);
    writes.endStep();
    writes.write(kSave, 3);
    EXPECT_THAT(pendingKeys(), ElementsAre(kSave, kOther));
    writes.begin([](const TableWrites::Records&) {});
    writes.finish({}, false);
    EXPECT_THAT(takeCalled(), IsEmpty());
}

}  // namespace
}  // namespace bvkit
