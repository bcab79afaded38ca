/// What the sound manager plays. Records, lists and groups are known by their address, so they are constants (or
/// otherwise outlive the manager) and are never copied.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Time.hpp"

namespace bvkit {

/// A channel, or up to eight to try in order: `.channel = 5` or `.channel = {5, 6, 7}`.
class SoundChannels {
public:
    constexpr SoundChannels() = default;
    constexpr SoundChannels(int channel) : SoundChannels({channel}) {}
    constexpr SoundChannels(std::initializer_list<int> channels) {
        for (const int channel : channels) {
            channels_.at(count_++) = channel;
        }
    }

    constexpr std::span<const int> numbers() const { return std::span(channels_).first(count_); }

private:
    std::array<int, 8> channels_{};
    std::size_t count_ = 0;
};

/// How an effect is played on Android before version 5.
enum class MediaApiType {
    None,   ///< On a channel, as everywhere else.
    Sfx,    ///< As a preloaded event sound.
    Sound,  ///< By the player that holds one sound at a time.
};

struct SoundRecord {
    /// Among the resources.
    std::string_view file;
    /// Music: streamed, and governed by the music switch.
    bool isBackground = false;
    /// Repetitions; a negative number plays forever.
    int loops = 0;
    std::optional<engine::Milliseconds> duration;
    /// Once the record is loaded, records without a channel keep off these.
    SoundChannels channel;
    /// A play that comes no later than this after the last accepted one is dropped.
    std::optional<engine::Milliseconds> minimumInterval;
    std::optional<engine::Milliseconds> fadein;
    std::optional<engine::Milliseconds> fadeout;
    MediaApiType mediaAPIType = MediaApiType::None;
    bool dontStopSoundWhenDisablingSfx = false;
};

/// Played, stopped and throttled as one sound.
struct SoundVariants {
    enum class Mode { RandomWithoutRepeat, SequentialLoop };

    std::span<const SoundRecord> variants;
    Mode mode = Mode::RandomWithoutRepeat;
    std::optional<engine::Milliseconds> minimumInterval;
};

/// Refers to a record, to a variant list or to nothing: the type of a style's or an option's sound.
class SoundRef {
public:
    constexpr SoundRef() = default;
    constexpr SoundRef(const SoundRecord* record) : record_(record) {}
    constexpr SoundRef(const SoundRecord& record) : record_(&record) {}
    constexpr SoundRef(const SoundVariants& list) : list_(&list) {}
    SoundRef(const SoundRecord&&) = delete;
    SoundRef(const SoundVariants&&) = delete;

    constexpr explicit operator bool() const { return record_ != nullptr || list_ != nullptr; }
    constexpr const SoundRecord* record() const { return record_; }
    constexpr const SoundVariants* list() const { return list_; }

    /// The record, or the variants of the list.
    constexpr std::span<const SoundRecord> records() const {
        if (list_ != nullptr) return list_->variants;
        return {record_, record_ != nullptr ? 1U : 0U};
    }

    friend constexpr auto operator<=>(SoundRef, SoundRef) = default;

private:
    const SoundRecord* record_ = nullptr;
    const SoundVariants* list_ = nullptr;
};

struct NamedSound {
    std::string_view name;
    SoundRef sound;
};

/// Sounds that are loaded and muted together. A list brings each of its variants into the group.
struct SoundGroup {
    std::span<const NamedSound> sounds;

    /// Nothing for a name that the group lacks.
    constexpr SoundRef find(std::string_view name) const {
        const auto found = std::ranges::find(sounds, name, &NamedSound::name);
        return found == sounds.end() ? SoundRef() : found->sound;
    }
};

}  // namespace bvkit
