/// What screens and their parts are built with: one small struct of references, which `BVLibrary::ui` lends.
#pragma once

namespace bvkit {

class BVAudio;
class BVBackKeyListeners;
class BVCore;
class BVI18n;
class BVStyle;

struct Presentation {
    BVCore& core;
    BVStyle& style;
    BVAudio& audio;
    BVI18n& i18n;
    BVBackKeyListeners& backKey;
};

}  // namespace bvkit
