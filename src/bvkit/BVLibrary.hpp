// The library's start-up. It makes the services in their fixed order, owns them, and lends them by reference.
#pragma once

#include <memory>

#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {

class BVAudio;
class BVI18n;
class BVSettingsFile;
class BVTableToDisk;
struct BVLibraryConfig;

class BVLibrary {
public:
    BVLibrary(engine::Runtime& runtime, const BVLibraryConfig& config);
    ~BVLibrary();

    BVCore& core() { return core_; }
    BVTableToDisk& tableToDisk() { return *tableToDisk_; }
    BVSettingsFile& settings() { return *settings_; }
    BVI18n& i18n() { return *i18n_; }
    BVAudio& audio() { return *audio_; }

private:
    // In the order of their making; they go in reverse.
    BVCore core_;
    std::unique_ptr<BVTableToDisk> tableToDisk_;
    std::unique_ptr<BVSettingsFile> settings_;
    std::unique_ptr<BVI18n> i18n_;
    std::unique_ptr<BVAudio> audio_;
};

}  // namespace bvkit
