#include "bvkit/BVShop/BVRate.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVShop/BVStoreRedirector.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/RateAppPopup.hpp"

namespace bvkit {

bool BVRate::canRate() const {
    return core_.config.debug || core_.runtime.device().find<engine::RateAppPopup>() != nullptr;
}

bool BVRate::rate() const {
    if (!canRate()) return false;
    BVStoreRedirector(core_).redirect();
    return true;
}

}  // namespace bvkit
