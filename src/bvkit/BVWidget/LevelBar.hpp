/// A level label beside a bar whose fill slides to a percentage. Calls that arrive while it moves wait in a queue.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "bvkit/BVAudio/SoundRecord.hpp"
#include "bvkit/BVContents/Presentation.hpp"
#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVCore/BVTransitionImproved.hpp"
#include "bvkit/BVStyle/ImageStyle.hpp"
#include "bvkit/BVStyle/TextStyle.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Text.hpp"

namespace bvkit {

struct LevelBarStyle {
    static constexpr std::string_view kCategory = "levelBar";

    Style<TextStyle> text = 1;
    ImageStyle background;
    ImageStyle fill;
    /// The file that clips the fill.
    std::string_view mask;
};

struct LevelBarOptions {
    Style<LevelBarStyle> style = 1;
    std::string levelStringFormat = "LEVEL %02d";
    int initialLevel = 1;
    double initialPercent = 0;
    /// The centre; that of the screen when absent.
    std::optional<double> x, y;
    /// From the label's right end to the bar's left end.
    double xOffset = 5;
    double yOffset = -3;
    /// The fill's x at 0 % and at 100 %.
    double minX = 0;
    double maxX = 0;
    StylesheetChoice styleSheet;
};

class LevelBar : public engine::Group, public TimerControls, public ImprovedTransitionControls {
public:
    struct Progress {
        double percent = 0;
        /// Runs at the end, in place of the next waiting call.
        Callback callback;
        /// Plays while the fill moves.
        SoundRef sound;
        double soundVolume = 1;
        bool notAnimated = false;
        /// For each point gained. A loss shows at the next frame.
        Milliseconds timeFactor = 12ms;
        Callback onStart;
    };

    struct LevelUp {
        int level = 1;
        Callback callback;
        /// Plays when the bar is full.
        SoundRef sound;
        double soundVolume = 1;
        SoundRef barSound;
        double barSoundVolume = 1;
        Callback onStart;
    };

    LevelBar(const Presentation& ui, const LevelBarStyle& style, const LevelBarOptions& options);

    std::string levelString(int level) const;
    void setLevelString(int level) { label_->setText(levelString(level)); }

    void setPercentComplete(Progress progress);
    void setPercentComplete(double percent, Callback callback = {});
    /// Fills the bar, shows the new level and empties the bar.
    void levelUp(LevelUp change);
    void levelUp(int level, Callback callback = {});

    void addCallbackToActionBuffer(Callback action) { actionBuffer_.push_back(std::move(action)); }
    /// Takes the oldest; empty when none waits.
    Callback getCallbackFromActionBuffer();

    void pause();
    void resume();
    /// A movement that is cut short never finishes, so the bar stays busy.
    void stop();
    void stopAllSounds();

    engine::Text& levelTextLabel() const { return *label_; }
    engine::Image& fill() const { return *fill_; }
    double currentPercent() const { return currentPercent_; }
    bool isBusy() const { return busy_; }

private:
    double fillXAt(double percent) const { return minX_ + percent / 100 * (maxX_ - minX_); }
    void finish(const Progress& progress);

    Presentation ui_;
    std::string format_;
    double minX_;
    double maxX_;
    Ref<engine::Text> label_;
    Ref<engine::Image> fill_;
    double currentPercent_ = 0;
    bool busy_ = false;
    std::deque<Callback> actionBuffer_;
    std::vector<SoundRef> sounds_;
};

Ref<LevelBar> newLevelBar(const Presentation& ui, const LevelBarOptions& options = {});

}  // namespace bvkit
