/*
 * Draws a small panel at the top centre of the screen and keeps its figures current from frame
 * events. The constructor builds the labels and squares, then subscribes; from there each frame's
 * duration joins a sliding window. On every refresh the window is reduced to the current, longest
 * and mean time, shown as text, colours or both, and the memory lines are read anew.
 */
#include "bvkit/BVCore/FPSOverlay.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include <fmt/format.h>
#include <malloc.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Text.hpp"

namespace bvkit {
namespace {

constexpr double kWidth = 110;
constexpr double kLineHeight = 14;
constexpr double kMargin = 3;
constexpr double kFontSize = 9;
constexpr double kCaptionSize = 7;
constexpr double kFiguresWidth = 3 * kLineHeight;
constexpr double kTextureRounding = 10'000;

/// Lines count from 0.
double middleOfLine(int line) {
    return (line + 0.5) * kLineHeight;
}

// The tolerance is taken off first, so that a frame a hair over its nominal time does not fall to
// the next lower rate when `showFigures` floors it.
double frameRate(Milliseconds time) {
    return 1s / (time - engine::kTimeTolerance);
}

// The hue is in turns. Hue 1/3 with 0.9 for the others puts the sectors at 1, 5 and 3, which gives
// 0.09, 0.9 and 0.09: green.
Color fromHsv(double hue, double saturation, double value) {
    const auto channel = [=](double offset) {
        const double sector = std::fmod(offset + hue * 6, 6);
        return value * (1 - saturation * std::clamp(std::min(sector, 4 - sector), 0.0, 1.0));
    };
    return {channel(5), channel(3), channel(1)};
}

// Large blocks that malloc maps on their own are counted in `hblkhd`, not in `uordblks`, so the
// sum needs both.
double heapKilobytes() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
}

}  // namespace

FPSOverlay::FPSOverlay(BVCore& core, const FPSOverlayParams& params) : runtime_(core.runtime), params_(params) {
    setPosition({core.screen.centerX, core.screen.screenTop});
    const double height = (params.showMemoryUsage ? 3 : 2) * kLineHeight;
    add<engine::Rect>(Point{0, height / 2}, Size{kWidth, height}, Color::gray(0.1, 0.8));
    textures_ = addText("", {0, middleOfLine(0)}, 0.5, kFontSize);
    addFigures();
    if (params.showMemoryUsage) memory_ = addText("", {0, middleOfLine(2)}, 0.5, kFontSize);
    // Subscribed last, once the labels exist. The least time of 1 ms keeps a frame of zero length
    // out of the division in `frameRate`.
    frames_ = runtime_.loop().subscribe<engine::FrameEvent>(
        [this](const engine::FrameEvent& frame) { countFrame(std::max<Milliseconds>(frame.elapsed, 1ms)); });
}

Ref<engine::Text> FPSOverlay::addText(std::string text, Point position, double xAnchor, double fontSize) {
    const auto label = add<engine::Text>(
        runtime_.assets(),
        engine::TextOptions{.text = std::move(text), .position = position, .font = "helvetica", .fontSize = fontSize});
    label->setAnchor({xAnchor, 0.5});
    return label;
}

void FPSOverlay::addFigures() {
    const double left = kMargin - kWidth / 2;
    const double y = middleOfLine(1);
    if (params_.coloredDisplay) {
        // `left` is -52, so the squares are centred at -45, -31 and -17.
        double x = left + kLineHeight / 2;
        for (Ref<engine::Rect>& square : squares_) {
            square = add<engine::Rect>(Point{x, y}, Size{kLineHeight, kLineHeight}, engine::kTransparent);
            x += kLineHeight;
        }
    }
    if (params_.textualDisplay) {
        figures_ = addText("", {left + kFiguresWidth / 2, y}, 0.5, kFontSize);
        // The squares behind the figures are bright.
        if (params_.coloredDisplay) figures_->setFillColor(engine::kBlack);
    }
    addText(params_.showFrameTimeAsFPS ? "fps (cur/min/avg)" : "ms (cur/max/avg)", {-left, y}, 1, kCaptionSize);
}

void FPSOverlay::countFrame(Milliseconds time) {
    frameTimes_.push_back(time);
    // At least one time stays, so the maximum and the mean always have something to work on.
    if (std::ssize(frameTimes_) > std::max(params_.maxSavedTimes, 1)) frameTimes_.pop_front();
    // The counter starts at 0, so the first frame shows figures at once. An interval of 30 then
    // skips 29 frames; 0 or less refreshes on every frame.
    if (--framesToRefresh_ > 0) return;
    framesToRefresh_ = params_.updateInterval;
    const Milliseconds total = std::accumulate(frameTimes_.begin(), frameTimes_.end(), Milliseconds{});
    showFigures({time, std::ranges::max(frameTimes_), total / frameTimes_.size()});
    showMemory();
}

void FPSOverlay::showFigures(const Figures& figures) {
    std::array<double, 3> shown{};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const double rate = frameRate(figures[i]);
        shown[i] = std::floor(params_.showFrameTimeAsFPS ? rate : (figures[i] + engine::kTimeTolerance).count());
        // The colour follows the rate even when milliseconds are shown: the full step rate gives
        // hue 1/3, green, half of it 1/6, yellow, and near 0 it is red.
        if (squares_[i]) squares_[i]->setFillColor(fromHsv(rate / engine::kStepsPerSecond / 3, 0.9, 0.9));
    }
    if (figures_) figures_->setText(fmt::format("{:02.0f}", fmt::join(shown, "/")));
}

void FPSOverlay::showMemory() {
    // Rounds up to the two decimals shown: 1,234,567 bytes become 1,240,000, "1.24 MB".
    const double bytes = std::ceil(runtime_.assets().textureMemory() / kTextureRounding) * kTextureRounding;
    std::string text = fmt::format("Tex: {:.2f} MB", bytes / 1e6);
    if (text != textures_->text()) textures_->setText(std::move(text));
    if (memory_) memory_->setText(fmt::format("Mem: {:.2f}", heapKilobytes()));
}

}  // namespace bvkit
