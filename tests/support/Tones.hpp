/// Sound files for tests.
#pragma once

#include <filesystem>

#include "engine/core/Time.hpp"

namespace support {

inline constexpr double kToneLevel = 0.5;

/// Writes a WAV file that holds a steady sine tone at `kToneLevel`, and answers its path.
std::filesystem::path writeTone(const std::filesystem::path& file, engine::Milliseconds length, double hertz = 440);
/// The same tone in a mono file.
std::filesystem::path writeMonoTone(const std::filesystem::path& file, engine::Milliseconds length, double hertz = 440);

}  // namespace support
