/*
 * Looks up the device's mail composer at each call, and shows it if there is one.
 */
#include "bvkit/BVNatives/BVMail.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"

namespace bvkit {

bool BVMail::canMail() const {
    const auto* composer = core_.runtime.device().find<engine::MailComposer>();
    return core_.config.debug || (composer && composer->canShow());
}

bool BVMail::create(const engine::Mail& config) const {
    if (!canMail()) return false;
    // Looked up again because `canMail` is also true in debug without a composer; the result is
    // then true although nothing was shown.
    if (auto* composer = core_.runtime.device().find<engine::MailComposer>()) composer->show(config);
    return true;
}

void BVMail::insertAttachment(engine::Mail& config, engine::MailAttachment attachment) {
    config.attachment.push_back(std::move(attachment));
}

}  // namespace bvkit
