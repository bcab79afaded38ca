/*
 * Tests how an error sink routes its hits: to the connected receiver, or back to the caller while
 * keptDuring runs some work. Keeping concerns just the thread that runs the work, and calls may be
 * nested.
 */
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "bvkit/BVCore/ErrorSink.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ErrorSinkTest : public testing::Test {
protected:
    ErrorSinkTest() {
        sink.connect([this](const std::string& hit) { received.push_back(hit); });
    }

    ErrorSink sink;
    std::vector<std::string> received;
};

// A commit on a thread of its own sends its hits while the frame's thread keeps its own for a moment.
TEST_F(ErrorSinkTest, KeepsOnlyWhatItsOwnThreadSends) {
    const std::vector<std::string> kept = sink.keptDuring([this] {
        sink.sendErrorHit("own");
        // Joined inside the kept stretch, so this hit is certainly sent while the outer keeping is
        // still in force.
        std::thread([this] { sink.sendErrorHit("another thread's"); }).join();
        // The inner call gets its own hits alone, and the outer one goes on keeping afterwards.
        EXPECT_THAT(sink.keptDuring([this] { sink.sendErrorHit("inner"); }), ElementsAre("inner"));
        sink.sendErrorHit("own again");
    });
    EXPECT_THAT(kept, ElementsAre("own", "own again"));
    EXPECT_THAT(received, ElementsAre("another thread's"));
    sink.sendErrorHit("after");
    EXPECT_THAT(received, ElementsAre("another thread's", "after"));
}

TEST_F(ErrorSinkTest, WhatWorkThatThrowsSentIsSentOn) {
    // The caller gets no list when the work throws, so the hits kept so far go to the receiver
    // instead of being lost.
    EXPECT_THROW(sink.keptDuring([this] {
        sink.sendErrorHit("before the throw");
        throw std::runtime_error("the work failed");
    }),
                 std::runtime_error);
    EXPECT_THAT(received, ElementsAre("before the throw"));
    sink.sendErrorHit("after");
    EXPECT_THAT(received, ElementsAre("before the throw", "after"));
}

TEST(ErrorSink, KeepsHitsUntilAReceiverIsConnected) {
    ErrorSink sink;
    std::vector<std::string> received;
    sink.sendErrorHit("early");
    // Kept hits belong to the caller and do not join those waiting for a receiver, so connecting
    // later delivers just "early".
    EXPECT_THAT(sink.keptDuring([&sink] { sink.sendErrorHit("kept"); }), ElementsAre("kept"));
    EXPECT_THAT(received, IsEmpty());
    sink.connect([&received](const std::string& hit) { received.push_back(hit); });
    EXPECT_THAT(received, ElementsAre("early"));
}

}  // namespace
}  // namespace bvkit
