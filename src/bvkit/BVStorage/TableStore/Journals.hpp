/// What the session knows of each directory's journal: whether one that a killed game, or a failed commit, left is
/// complete; and the completion of it, on the frame's thread, before anything else is read or stored there.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "bvkit/BVStorage/TableStore/RepeatedFailure.hpp"
#include "engine/core/Files.hpp"

namespace bvkit {

class BVCore;
class TextTable;

class Journals {
public:
    explicit Journals(BVCore& core, TextTable& metadata);
    ~Journals();

    /// Whether the directory's journal has been completed, or found absent, in this session.
    bool isRecovered(engine::Directory directory) const;
    /// Completes the journal that a killed game left in the directory. Gives whether the journal is complete; one that
    /// cannot be read is reported and kept aside. What goes wrong is reported once, while it goes wrong alike.
    bool recover(engine::Directory directory);
    /// A commit into these directories may have left its journal.
    void forget(const std::set<engine::Directory>& directories);
    /// `then` hears of each file that a completion keeps aside.
    void whenSettingAside(std::function<void()> then) { settingAside_ = std::move(then); }

private:
    BVCore& core_;
    TextTable& metadata_;
    /// The directories whose journal has been completed, or found absent, since a commit last left one.
    std::set<engine::Directory> recovered_;
    /// What went wrong when each directory's journal was last tried: told once while it goes wrong alike.
    std::map<engine::Directory, RepeatedFailure> failures_;
    std::function<void()> settingAside_;
};

}  // namespace bvkit
