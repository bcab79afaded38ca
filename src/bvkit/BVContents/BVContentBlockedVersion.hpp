/// The forced-update screen: it stays in front of everything and offers "Update" and, when it may close, "Later".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bvkit/BVContents/BVBoxContent.hpp"
#include "bvkit/BVStyle/TextStyle.hpp"

namespace bvkit {

/// Its art is in the library's asset folder.
struct BVContentBlockedVersionStylesheet {
    explicit BVContentBlockedVersionStylesheet(BVCore& core) : BVContentBlockedVersionStylesheet(boxArt::Art(core)) {}

    BackgroundStyle background = boxArt::kDimmer;
    ImageStyle boxImage;
    TextStyle title{"helvetica", 15, boxArt::kInk};
    ButtonStyle later;
    ButtonStyle confirm;
    /// From the centre of the box.
    Point titlePosition{0, -60};
    Point laterPosition{0, 62};
    Point confirmPosition{0, 18};
    double laterScale = 0.75;
    double confirmScale = 1.25;

private:
    explicit BVContentBlockedVersionStylesheet(const boxArt::Art& art)
        : boxImage(art.box()), later(art.shortButton(15)), confirm(art.longButton(15)) {}
};

/// A game may provide one to the loader, as "BVContentBlockedVersionConfig" under its configuration prefix.
struct BVContentBlockedVersionConfig {
    /// The library's own when absent.
    std::optional<BVContentBlockedVersionStylesheet> stylesheet;
    std::string title = "This game is outdated,\n please update!";
};

class BVContentBlockedVersion final : public BVBoxContent {
public:
    static constexpr std::string_view kPath = "bvkit.BVContents.BVContentBlockedVersion.BVContentBlockedVersion";

    struct Params {
        bool canClose = false;
        /// Stops and removes the stack too when the screen ends.
        bool finishStack = false;
        /// Gets "later" or "update" when the screen has ended.
        std::function<void(std::string_view button)> callback;
        /// Both replace the configured ones.
        std::optional<BVContentBlockedVersionStylesheet> stylesheet;
        std::optional<std::string> title;
    };

    BVContentBlockedVersion(BVContentStack& contentStack, Params params);

private:
    void onStart() override;
    void onFinish(Callback callback) override;

    void addBox(const BVContentBlockedVersionStylesheet& sheet, const std::string& title);
    void close(std::string_view button);

    Params params_;
};

}  // namespace bvkit
