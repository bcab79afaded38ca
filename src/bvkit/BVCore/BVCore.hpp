/// What every component of the library is lent: the engine, the environment and the application's notification centre.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "bvkit/BVCore/BVConfig.hpp"
#include "bvkit/BVCore/BVConfigSelectorByStore.hpp"
#include "bvkit/BVCore/BVDevices.hpp"
#include "bvkit/BVCore/BVNotification.hpp"
#include "bvkit/BVCore/BVRequire.hpp"
#include "bvkit/BVCore/BVScreenDimensions.hpp"
#include "bvkit/BVCore/ErrorSink.hpp"
#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/Runtime.hpp"

namespace bvkit {

class BVTransitionImproved;

class BVCore {
public:
    explicit BVCore(engine::Runtime& runtime, BVConfig config = {});
    /// Clears the stage, so that nothing in it outlives what it was lent.
    ~BVCore();

    engine::Runtime& runtime;
    const BVConfig config;
    const BVPlatform platform;
    const BVScreenDimensions screen;
    const BVConfigSelectorByStore storeSelector;
    BVNotification notification;
    ErrorSink errors;
    BVRequire loader;

    /// The library's own tween engine.
    BVTransitionImproved& transitionImproved() { return *transitionImproved_; }

    /// A file of the library's own art, in the folder that `config.libAssetsFolder` names. The text lives as long as
    /// this core, so that styles may hold it.
    std::string_view libAsset(std::string_view file);

    void print(std::string_view line) const { runtime.log().print(line); }
    /// The wall clock in whole seconds.
    double epochSeconds() const;

    /// Calls `listener` at the moments when everything is saved.
    Subscription onSuspendOrExit(Callback listener);
    Subscription onResume(Callback listener);

    /// Runs `work`; an exception that leaves it is raised as "unhandledError", marked as caught. Gives whether it ran
    /// to its end.
    bool safeCall(const Callback& work);

private:
    std::unique_ptr<BVTransitionImproved> transitionImproved_;
    std::set<std::string, std::less<>> libAssets_;
};

}  // namespace bvkit
