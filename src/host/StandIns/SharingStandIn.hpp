/// The share sheet, the post composer and the mail composer of a test device: each shows what would be sent, and sends
/// nothing.
#pragma once

#include "engine/device/Sharing.hpp"
#include "host/StandIns/StandIns.hpp"

namespace host {

class SharingStandIn final : public engine::ShareSheet, public engine::SocialPopup, public engine::MailComposer {
public:
    explicit SharingStandIn(const StandInContext& context) : context_(context) {}

    bool show(const engine::SharedItems& items) override { return show(engine::SocialPost{.items = items}); }
    bool show(engine::SocialPost post) override;

    bool canShow() const override { return true; }
    void show(const engine::Mail& mail) override;

private:
    StandInContext context_;
};

}  // namespace host
