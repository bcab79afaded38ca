/// The library on a test host, which a test configures and then starts as often as it likes on the same saves.
#pragma once

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVLibraryConfig.hpp"
#include "engine/device/Device.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "support/JournalLines.hpp"
#include "support/TestHost.hpp"

namespace bvkit {

class EngagementFixture : public testing::Test {
protected:
    using Lines = std::vector<std::string>;

    EngagementFixture() { config.analytics = {.propertyId = PerStore<std::string>{.google = "a", .amazon = "b"}}; }

    BVLibrary& launch() {
        library.reset();
        library = std::make_unique<BVLibrary>(host.runtime(), config);
        host.wait(50ms);
        host.journal().take();
        return *library;
    }
    void leaveAndReturn() {
        host.runtime().suspend();
        host.runtime().resume();
    }
    /// Presses that button of the topmost alert, and lets the answer arrive.
    void answer(int button) {
        host.dialogs().answer(button);
        host.step();
    }

    BVCore& core() { return library->core(); }
    engine::Device& device() { return host.runtime().device(); }
    Lines hits() { return support::eventHits(host.journal()); }
    Lines openedUrls() { return support::journalLines(host.journal(), "openUrl", {"url"}); }

    support::TestHost host;
    BVLibraryConfig config;
    std::unique_ptr<BVLibrary> library;
};

}  // namespace bvkit
