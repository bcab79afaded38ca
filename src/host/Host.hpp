/// What the window's host and the headless one share: the data directory, the settings, the engine and the stand-ins
/// for the device's services.
#pragma once

#include <memory>

#include "engine/Runtime.hpp"
#include "engine/render/DrawList.hpp"
#include "host/DataDirectory.hpp"
#include "host/HostOptions.hpp"
#include "host/Window.hpp"

namespace host {

class DialogStandIn;
class Journal;

class Host {
public:
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    engine::Runtime& runtime() { return *runtime_; }
    Journal& journal() { return *journal_; }
    DialogStandIn& dialogs() { return *dialogs_; }

protected:
    /// Throws one clear line, before any save is touched, when the resources, the settings, the data directory or the
    /// display are unusable.
    Host(const HostOptions& options, std::unique_ptr<engine::Clock> clock, Reach reach);
    ~Host();

    engine::Clock& clock() { return *clock_; }
    /// A headless host makes it at the first call, so that a game which is never drawn needs no OpenGL.
    Window& window();
    /// The frame for a target of `pixels`, in whose middle the screen is shown as large as it fits.
    const engine::DrawList& frameFor(engine::Size pixels);
    engine::Transform contentToTarget(engine::Size pixels) const;

private:
    void keepJournal(const std::vector<std::filesystem::path>& resources);

    std::unique_ptr<engine::Clock> clock_;
    std::unique_ptr<DataDirectory> data_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Journal> journal_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::shared_ptr<DialogStandIn> dialogs_;
    engine::DrawList drawList_;
};

}  // namespace host
