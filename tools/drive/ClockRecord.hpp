/// The wall clock where the driver last left it, kept in the folder of the saves. A game finds its clock set back when
/// it reads earlier than its saves, and takes that for cheating; a later run in the same folder starts from here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Time.hpp"

namespace drive {

class ClockRecord {
public:
    /// The file in the folder `data`.
    static constexpr const char* kFilename = "DriverClock.json";

    /// Reads what a run kept in `data`, if any.
    explicit ClockRecord(const std::filesystem::path& data);

    /// The later of `earliest` and the clock kept here. Throws, naming the file, when what is kept cannot be read.
    engine::Seconds start(engine::Seconds earliest) const;
    /// Keeps `wall` when it is later than the clock kept so far. Throws when the file cannot be written.
    void keep(engine::Seconds wall);

private:
    std::filesystem::path file_;
    std::optional<engine::Seconds> kept_;
    /// Why what is kept cannot be read; empty when it can, or when nothing is kept.
    std::string damage_;
};

}  // namespace drive
