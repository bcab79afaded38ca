/// The smallest content, and the one that stands in when a push names no usable module: it fades in, and a touch fades
/// it out again.
#pragma once

#include "bvkit/BVContents/BVContent.hpp"

namespace bvkit {

class BVDefaultContent final : public BVContent {
public:
    explicit BVDefaultContent(BVContentStack& contentStack);

private:
    void onStart() override;
    void onDeactivate() override { touches_.reset(); }
    void onFinish(Callback callback) override;

    Subscription touches_;
};

}  // namespace bvkit
