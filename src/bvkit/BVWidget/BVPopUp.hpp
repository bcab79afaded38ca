/// One modal pop-up at a time, chosen by module path and shown over an underlay that takes every touch.
#pragma once

#include <any>
#include <functional>
#include <string_view>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {

class BVCore;

/// What the loader holds under a pop-up's path.
struct PopUpModule {
    /// The parameters are whatever the caller and the content agree on.
    std::function<Ref<engine::Node>(const std::any& params)> create;
};

/// A content that wants to know when it is about to go. Any other node serves as a content too.
class PopUpContent : public engine::Group {
public:
    virtual void clean() = 0;
};

class BVPopUp {
public:
    explicit BVPopUp(BVCore& core) : core_(core) {}
    BVPopUp(const BVPopUp&) = delete;
    BVPopUp& operator=(const BVPopUp&) = delete;
    ~BVPopUp() { engine::removeAndReset(layer_); }

    /// Closes the one that is shown. A name that the loader lacks changes nothing.
    void openPopUp(std::string_view name, const std::any& params = {});
    void closePopUp(const Callback& runFunction = {});

private:
    BVCore& core_;
    Ref<engine::Group> layer_;
    Ref<engine::Node> content_;
};

}  // namespace bvkit
