/// What a host chooses for the engine that it makes.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/audio/Mixer.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Json.hpp"
#include "engine/device/Device.hpp"
#include "engine/render/Display.hpp"

namespace engine {

struct RuntimeOptions {
    Files files;
    Display display;
    DeviceInfo device;
    Json settings;
    AudioOutput audio = AudioOutput::Memory;
    std::uint64_t seed = 1;
};

}  // namespace engine
