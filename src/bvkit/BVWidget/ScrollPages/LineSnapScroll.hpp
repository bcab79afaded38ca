/// A pager: a drag moves the focus by one page, and the list then glides until that page leads the window.
#pragma once

#include "bvkit/BVAudio/SoundRecord.hpp"
#include "bvkit/BVWidget/ScrollPages/ScrollController.hpp"

namespace bvkit {

class BVAudio;

class LineSnapScroll final : public ScrollController {
public:
    struct Config {
        /// The window's length.
        double scrollSize = 0;
        int focusedIndex = 1;
        /// Played through `audio` at every snap.
        SoundRef snapSound;
        BVAudio* audio = nullptr;
        /// In each frame that moves the list.
        std::function<void(LineSnapScroll&, ScrollProgress)> onEnterFrame;
    };

    LineSnapScroll(BVCore& core, engine::Group& scrollPages, LineMosaic& model, Config config);

    int focusedIndex() const { return focusedIndex_; }
    /// The glide begins as soon as the pager is at rest.
    void focusOnItem(int index);
    /// Glides to the focused page now; touches cannot interrupt it.
    void snap();
    void enterFrame() override;

private:
    void onStart() override;
    void onDragEnded(std::optional<double> distance) override;
    int nearestPage(int index) const;
    /// Nothing for an empty pager.
    std::optional<double> focusedOffset();
    void restAt(double offset);

    Config config_;
    int focusedIndex_;
    bool needsSnap_ = false;
};

}  // namespace bvkit
