/// Routes the back key to the first of an ordered list of listeners, unless something locks it. It also owns the alert
/// that asks before leaving the application.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVCore/Vocabulary.hpp"

namespace engine {
struct KeyEvent;
}

namespace bvkit {

class BVCore;
class BVGameObject;
class BVI18n;

/// Who locks the back key: a text, or an object, whose lock ends with its lifetime.
class BackKeyTracker {
public:
    BackKeyTracker(std::string_view name) : name_(name) {}
    BackKeyTracker(const char* name) : name_(name) {}
    BackKeyTracker(const Lifetime& owner) : owner_(&owner), watch_(owner.watch()) {}
    BackKeyTracker(const BVGameObject& owner);

    bool isGone() const { return owner_ && watch_.expired(); }
    std::string describe() const;
    bool operator==(const BackKeyTracker& other) const { return owner_ == other.owner_ && name_ == other.name_; }

private:
    std::string name_;
    const Lifetime* owner_ = nullptr;
    Lifetime::Watch watch_;
};

class BVBackKeyListeners {
public:
    static constexpr std::string_view kBlockerToken = "BVBackKeyListenersBlockerToken";

    BVBackKeyListeners(BVCore& core, const BVI18n& i18n);

    /// At `index`, from 1; the first is the one that is called. It stays for as long as the subscription is held.
    Subscription insertBackKeyListener(Callback listener, int index = 1);
    /// Makes it the only listener.
    Subscription addBackKeyListener(Callback listener);
    /// Empties the list.
    void removeBackKeyListener() { listeners_.clear(); }

    /// The exit alert as the last listener, or as the first.
    void addHomeBackKeyListener() { insertConfirmExit(listeners_.size()); }
    void addConfirmExit() { insertConfirmExit(0); }
    /// Both remove the first entry that is the exit alert.
    void removeHomeBackKeyListener() { remove(kConfirmExit); }
    void removeConfirmExit() { remove(kConfirmExit); }
    void confirmExitApp();

    /// They throw when the tracker locks already, or does not.
    void lock(const BackKeyTracker& tracker);
    void unlock(const BackKeyTracker& tracker);
    bool isLocked() const;
    bool isLockedBy(const BackKeyTracker& tracker) const;
    void addBackKeyBlocker() { lock(kBlockerToken); }
    void removeBackKeyBlocker() { unlock(kBlockerToken); }

    /// For older games; they do nothing.
    void addQuitAppEvent() const {}
    void removeQuitAppEvent() const {}

private:
    static constexpr int kConfirmExit = 0;

    struct Entry {
        int id;
        Callback listener;
    };

    bool handle(const engine::KeyEvent& event);
    void insertConfirmExit(std::size_t position);
    void remove(int id);
    [[noreturn]] void fail(const BackKeyTracker& tracker, std::string_view reason) const;

    BVCore& core_;
    const BVI18n& i18n_;
    std::vector<Entry> listeners_;
    int lastId_ = kConfirmExit;
    std::vector<BackKeyTracker> lockTrackers_;
    bool openedConfirmExitAlert_ = false;
    Subscription keys_;
    Lifetime lifetime_;
};

}  // namespace bvkit
