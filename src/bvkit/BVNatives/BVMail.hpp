/// Opens the system's mail composer with a prepared mail.
#pragma once

#include "engine/device/Sharing.hpp"

namespace bvkit {

class BVCore;

class BVMail {
public:
    explicit BVMail(BVCore& core) : core_(core) {}

    /// Always true in a debug build.
    bool canMail() const;
    /// Shows the composer if `canMail`, and gives that.
    bool create(const engine::Mail& config) const;

    static void insertAttachment(engine::Mail& config, engine::MailAttachment attachment);

private:
    BVCore& core_;
};

}  // namespace bvkit
