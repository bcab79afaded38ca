/*
 * Tests how BVCache bounds its pools of reusable objects and how a BVEntity lives through the
 * signals of a game. The entity tests share a fixture in which callbacks write their names into
 * one list, so the order of calls can be compared as a whole. Signals go out through
 * core.notification, and host.wait lets the timers run.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVCore/BVCache.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVCore/BVEntity.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;

TEST(BVCacheTest, PoolsAreBoundedHoldNothingTwiceAndGiveTheOldestFirst) {
    BVCache<int> caches;
    caches.addCacheForId("pair", 2);
    EXPECT_TRUE(caches.addObjectToCacheId("pair", 1));
    EXPECT_TRUE(caches.addObjectToCacheId("pair", 2));
    EXPECT_FALSE(caches.addObjectToCacheId("pair", 3));
    // The pool is full, but 1 is already in it, so the call succeeds without storing it again.
    EXPECT_TRUE(caches.addObjectToCacheId("pair", 1));
    EXPECT_EQ(caches.getObjectFromCacheId("pair"), 1);
    // A pool that was not set up beforehand is created by the first object added to it.
    caches.addObjectToCacheId("unannounced", 7);

    std::vector<int> cleaned;
    caches.cleanupAllCaches([&](int object) { cleaned.push_back(object); });
    EXPECT_THAT(cleaned, ElementsAre(2, 7));
    EXPECT_EQ(caches.getObjectFromCacheId("pair"), std::nullopt);
}

class BVEntityTest : public testing::Test {
protected:
    static constexpr EntitySignals kSignals{{"pause"}, {"resume"}, {"restart"}, {"gameOver"}, {"exit"}};

    Callback noting(const std::string& name) {
        return [this, name] { calls.push_back(name); };
    }

    support::TestHost host;
    BVCore core{host.runtime()};
    std::vector<std::string> calls;
};

TEST_F(BVEntityTest, FollowsTheSignalsUntilItIsFinished) {
    BVEntity entity(core, kSignals, {noting("init"), noting("pause"), noting("resume"), noting("finish")});
    entity.init();
    entity.init();
    entity.startTimer(100ms, noting("timer"));
    // The pause comes before the timer's 100ms are up. The second that follows must not count, so
    // the timer fires after the resume.
    core.notification.notify(kSignals.kPauseNotification);
    host.wait(1s);
    core.notification.notify(kSignals.kResumeNotification);
    host.wait(100ms);

    entity.startTimer(100ms, noting("stopped timer"));
    // A restart finishes the entity and initialises it anew, which also drops the running timer.
    core.notification.notify(kSignals.kRestartNotification);
    host.wait(1s);
    EXPECT_TRUE(entity.initialized() && !entity.finished());

    core.notification.notify(kSignals.kGameOverNotification);
    // Game over is final: neither a restart nor direct calls of finish and init add anything to
    // the list.
    core.notification.notify(kSignals.kRestartNotification);
    entity.finish();
    entity.init();
    EXPECT_THAT(calls, ElementsAre("init", "pause", "resume", "timer", "finish", "init", "finish"));
}

TEST_F(BVEntityTest, MayBeDestroyedByItsOwnCallback) {
    std::unique_ptr<BVEntity> entity;
    // The finish callback destroys the entity in the middle of a restart. The init that would
    // normally follow must then not run, so "init" appears once.
    entity = std::make_unique<BVEntity>(core, kSignals,
                                        EntityCallbacks{.onInit = noting("init"), .onFinish = [&] { entity.reset(); }});
    entity->init();
    core.notification.notify(kSignals.kRestartNotification);
    EXPECT_THAT(calls, ElementsAre("init"));
}

}  // namespace
}  // namespace bvkit
