#include "engine/audio/Voices.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/audio/Recording.hpp"
#include "engine/core/Error.hpp"

namespace engine {
namespace {

constexpr int kStreamBuffers = 4;
constexpr Milliseconds kStreamBufferLength{250};
/// How much sound one update decodes ahead: a millisecond or two of work.
constexpr Milliseconds kDecodedPerUpdate{1500};
/// Up to this many repetitions are queued, so that the last ends on its exact sample.
constexpr int kMostQueuedLoops = 256;
/// Mixing periods a second. Short periods keep a tap's note close to the tap.
constexpr ALCint kRefreshRate = 120;
/// OpenAL glides to a new gain over one mixing period. Memory is mixed in periods as long as the sound card's, so that
/// a recording holds what a player hears.
constexpr std::size_t kPeriodFrames = (Recording::kSampleRate + kRefreshRate - 1) / kRefreshRate;
/// The sound card asks for this many frames at a time, some 12 ms.
constexpr Uint16 kCardPeriodFrames = 512;
/// A sound card mixes its periods on its own time; two updates hold at least one whole period.
constexpr int kFallUpdatesOnSoundCard = 2;

/// The sound system's probes complain on standard error about every card that they miss.
class QuietStandardError {
public:
    QuietStandardError() : saved_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (sink < 0) return;
        if (saved_ >= 0) dup2(sink, STDERR_FILENO);
        close(sink);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

/// A mono sound plays in the middle, 3 dB down on each side, so that it keeps its power, as the bake levels it: the
/// sound system pans a mono source 4.5 dB down on each side.
std::vector<std::int16_t> inTheMiddle(const std::vector<std::int16_t>& mono) {
    std::vector<std::int16_t> stereo;
    stereo.reserve(2 * mono.size());
    for (const std::int16_t sample : mono) {
        const auto side = static_cast<std::int16_t>(std::lround(sample / std::numbers::sqrt2));
        stereo.insert(stereo.end(), 2, side);
    }
    return stereo;
}

ALuint newBuffer(const std::vector<std::int16_t>& samples, const SoundFormat& format) {
    const std::vector<std::int16_t> stereo = format.channels == 1 ? inTheMiddle(samples) : samples;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_STEREO16, stereo.data(), static_cast<ALsizei>(stereo.size() * sizeof(std::int16_t)),
                 format.sampleRate);
    return buffer;
}

ALint sourceValue(ALuint source, ALenum name) {
    ALint value = 0;
    alGetSourcei(source, name, &value);
    return value;
}

bool isSounding(ALuint source) {
    return sourceValue(source, AL_SOURCE_STATE) == AL_PLAYING;
}

}  // namespace

struct Voices::Output {
    std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> device{nullptr, alcCloseDevice};
    std::unique_ptr<ALCcontext, decltype(&alcDestroyContext)> context{nullptr, alcDestroyContext};
    /// The sound card that plays the mix rendered from `device`, once mastered; 0 when OpenAL plays it itself, or in
    /// memory.
    SDL_AudioDeviceID card = 0;

    /// Stops the card's thread, which mixes; the next call of its callback would be its last.
    void closeCard() {
        if (card == 0) return;
        SDL_CloseAudioDevice(card);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        card = 0;
    }

    static std::unique_ptr<Output> on(ALCdevice* device, const ALCint* attributes) {
        auto output = std::make_unique<Output>();
        output->device.reset(device);
        if (device != nullptr) output->context.reset(alcCreateContext(device, attributes));
        return output->context ? std::move(output) : nullptr;
    }

    void makeCurrent() const {
        if (alcGetCurrentContext() != context.get()) alcMakeContextCurrent(context.get());
    }
};

struct Voices::Voice {
    ALuint source = 0;
    /// Keeps the sound's buffer alive while the source holds it.
    std::shared_ptr<Sound> sound;
    bool playing = false;
    /// As the mixer set it. The source is silent while a pause takes hold.
    ALfloat gain = 1;
    /// Mixing periods, or updates on a sound card, until a pause takes hold; 0 when none is under way.
    int pausing = 0;

    std::unique_ptr<SoundFile> stream;
    std::deque<ALuint> streamBuffers;
    int streamLoops = 0;

    void clear() {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alSourcei(source, AL_LOOPING, AL_FALSE);
        alSourceRewind(source);
        for (const ALuint buffer : streamBuffers) {
            alDeleteBuffers(1, &buffer);
        }
        *this = Voice{.source = source};
    }

    void cueBuffer(ALuint buffer, std::int64_t frame, int loops) const {
        const bool endless = loops < 0 || loops > kMostQueuedLoops;
        const std::vector<ALuint> passes(endless ? 1 : static_cast<std::size_t>(loops) + 1, buffer);
        alSourceQueueBuffers(source, static_cast<ALsizei>(passes.size()), passes.data());
        alSourcei(source, AL_LOOPING, endless ? AL_TRUE : AL_FALSE);
        alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    }

    std::vector<std::int16_t> nextStreamPiece() {
        const std::int64_t frames = stream->format().frameAt(kStreamBufferLength);
        std::vector<std::int16_t> samples = stream->read(frames);
        if (!samples.empty() || streamLoops == 0) return samples;
        if (streamLoops > 0) --streamLoops;
        stream->seek(0);
        return stream->read(frames);
    }

    void feedStream() {
        for (ALint played = sourceValue(source, AL_BUFFERS_PROCESSED); played > 0; --played) {
            alSourceUnqueueBuffers(source, 1, &streamBuffers.front());
            alDeleteBuffers(1, &streamBuffers.front());
            streamBuffers.pop_front();
        }
        while (streamBuffers.size() < kStreamBuffers) {
            const std::vector<std::int16_t> samples = nextStreamPiece();
            if (samples.empty()) break;
            streamBuffers.push_back(newBuffer(samples, stream->format()));
            alSourceQueueBuffers(source, 1, &streamBuffers.back());
        }
    }

    void update() {
        if (!playing) return;
        const bool ranDry = sourceValue(source, AL_SOURCE_STATE) == AL_STOPPED;
        if (stream) feedStream();
        if (!ranDry) return;
        if (streamBuffers.empty()) {
            clear();
        } else {
            alSourcePlay(source);
        }
    }
};

/// A sound that dies away on a source of its own: its gain is 0, and OpenAL glides there.
struct Voices::Fall {
    Voice voice;
    /// Mixing periods, or updates on a sound card, until it is silent.
    int left = 0;
};

/// The mix goes to the card through SDL, so that it is mastered on its way.
std::unique_ptr<Voices> Voices::onSoundCard(int channelCount) {
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        try {
            auto voices = inMemory(channelCount, false);
            SDL_AudioSpec wanted{.freq = Recording::kSampleRate,
                                 .format = AUDIO_F32SYS,
                                 .channels = Recording::kChannels,
                                 .samples = kCardPeriodFrames,
                                 .callback = fill,
                                 .userdata = voices.get()};
            SDL_AudioSpec given{};
            voices->output_->card = SDL_OpenAudioDevice(nullptr, 0, &wanted, &given, 0);
            if (voices->output_->card != 0) {
                SDL_PauseAudioDevice(voices->output_->card, 0);
                return voices;
            }
        } catch (const Error&) {
            // OpenAL cannot mix into memory here: it may still play on its own.
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Without a card that SDL can open, OpenAL plays its mix unmastered, as far as it finds one itself.
    constexpr std::array<ALCint, 5> kAttributes{ALC_REFRESH, kRefreshRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    auto output = Output::on(alcOpenDevice(nullptr), kAttributes.data());
    return output ? std::make_unique<Voices>(std::move(output), channelCount, false) : nullptr;
}

std::unique_ptr<Voices> Voices::inMemory(int channelCount) {
    return inMemory(channelCount, true);
}

/// Stereo floats at the recordings' rate, without OpenAL's own limiter, so that the mastering, or a recording, has the
/// mix as the sources sum it.
std::unique_ptr<Voices> Voices::inMemory(int channelCount, bool recorded) {
    // clang-format off
    constexpr std::array<ALCint, 11> kAttributes{
        ALC_FREQUENCY, Recording::kSampleRate,
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        ALC_HRTF_SOFT, ALC_FALSE,
        ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
        0};
    // clang-format on
    const QuietStandardError quiet;
    auto output = Output::on(alcLoopbackOpenDeviceSOFT(nullptr), kAttributes.data());
    require(output != nullptr, "Cannot mix sound into memory");
    return std::make_unique<Voices>(std::move(output), channelCount, recorded);
}

void Voices::fill(void* voices, Uint8* stream, int bytes) {
    static_cast<Voices*>(voices)->mix(
        std::span(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)), nullptr);
}

Voices::Voices(std::unique_ptr<Output> output, int channelCount, bool inMemory)
    : output_(std::move(output)), inMemory_(inMemory), voices_(static_cast<std::size_t>(channelCount)) {
    output_->makeCurrent();
    for (Voice& voice : voices_) {
        voice.source = takeSource();
    }
}

Voices::~Voices() {
    output_->closeCard();
    output_->makeCurrent();
    for (Fall& fall : falls_) {
        fall.voice.clear();
        spareSources_.push_back(fall.voice.source);
    }
    for (Voice& voice : voices_) {
        voice.clear();
        spareSources_.push_back(voice.source);
    }
    for (const ALuint source : spareSources_) {
        alDeleteSources(1, &source);
    }
    for (const auto& [sound, buffer] : buffers_) {
        alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
}

void Voices::prefetch(const std::shared_ptr<Sound>& sound) {
    undecoded_.push_back(sound);
}

void Voices::cue(int channel, const std::shared_ptr<Sound>& sound, Milliseconds position, int loops) {
    Voice& voice = select(channel);
    release(voice);
    voice.sound = sound;
    try {
        if (sound->isStream) {
            voice.stream = std::make_unique<SoundFile>(sound->file);
            voice.stream->seek(sound->format.frameAt(position));
            voice.streamLoops = loops;
            voice.feedStream();
        } else {
            voice.cueBuffer(bufferOf(sound), sound->format.frameAt(position), loops);
        }
    } catch (const Error&) {
        voice.clear();
    }
}

void Voices::play(int channel) {
    Voice& voice = select(channel);
    voice.playing = true;
    voice.pausing = 0;
    alSourcef(voice.source, AL_GAIN, voice.gain);
    // Playing a source that has run out, or one that plays, would start it over.
    const ALint state = sourceValue(voice.source, AL_SOURCE_STATE);
    if (state == AL_INITIAL || state == AL_PAUSED) alSourcePlay(voice.source);
}

void Voices::pause(int channel) {
    Voice& voice = select(channel);
    voice.playing = false;
    if (!isSounding(voice.source)) {
        alSourcePause(voice.source);
        return;
    }
    alSourcef(voice.source, AL_GAIN, 0);
    voice.pausing = inMemory_ ? 1 : kFallUpdatesOnSoundCard;
}

void Voices::stop(int channel) {
    release(select(channel));
}

void Voices::finish(int channel) {
    alSourcei(select(channel).source, AL_LOOPING, AL_FALSE);
}

void Voices::setGain(int channel, double gain) {
    Voice& voice = select(channel);
    voice.gain = static_cast<ALfloat>(gain);
    if (voice.pausing == 0) alSourcef(voice.source, AL_GAIN, voice.gain);
}

void Voices::setPitch(int channel, double pitch) {
    alSourcef(select(channel).source, AL_PITCH, static_cast<ALfloat>(pitch));
}

void Voices::setSuspended(bool suspended) {
    if (output_->card != 0) return SDL_PauseAudioDevice(output_->card, suspended ? 1 : 0);
    (suspended ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(output_->device.get());
}

void Voices::setMastering(const std::optional<Mastering>& mastering) {
    if (output_->card != 0) SDL_LockAudioDevice(output_->card);
    if (mastering) {
        master_.emplace(*mastering);
    } else {
        master_.reset();
    }
    if (output_->card != 0) SDL_UnlockAudioDevice(output_->card);
}

void Voices::update() {
    output_->makeCurrent();
    if (!inMemory_) endFalls(1);
    for (Voice& voice : voices_) {
        voice.update();
    }
    decodeAhead();
    freeUnusedBuffers();
}

void Voices::render(std::span<float> samples, std::vector<float>* gains) {
    output_->makeCurrent();
    mix(samples, gains);
}

void Voices::mix(std::span<float> samples, std::vector<float>* gains) {
    while (!samples.empty()) {
        const std::size_t frames = std::min(samples.size() / Recording::kChannels, kPeriodFrames);
        alcRenderSamplesSOFT(output_->device.get(), samples.data(), static_cast<ALCsizei>(frames));
        if (master_) master_->process(samples.first(frames * Recording::kChannels), gains);
        samples = samples.subspan(frames * Recording::kChannels);
        if (inMemory_) endFalls(1);
    }
}

Voices::Voice& Voices::select(int channel) {
    output_->makeCurrent();
    return voices_.at(static_cast<std::size_t>(channel - 1));
}

void Voices::release(Voice& voice) {
    if (!isSounding(voice.source)) {
        voice.clear();
        return;
    }
    alSourcef(voice.source, AL_GAIN, 0);
    falls_.push_back({.voice = std::move(voice), .left = inMemory_ ? 1 : kFallUpdatesOnSoundCard});
    voice = Voice{.source = takeSource()};
}

unsigned Voices::takeSource() {
    ALuint source = 0;
    if (spareSources_.empty()) {
        alGenSources(1, &source);
    } else {
        source = spareSources_.back();
        spareSources_.pop_back();
    }
    return source;
}

void Voices::endFalls(int periods) {
    std::erase_if(falls_, [&](Fall& fall) {
        if ((fall.left -= periods) > 0) return false;
        fall.voice.clear();
        spareSources_.push_back(fall.voice.source);
        return true;
    });
    for (Voice& voice : voices_) {
        if (voice.pausing > 0 && (voice.pausing -= periods) <= 0) {
            voice.pausing = 0;
            alSourcePause(voice.source);
        }
    }
}

unsigned Voices::bufferOf(const std::shared_ptr<Sound>& sound) {
    if (const auto found = buffers_.find(sound); found != buffers_.end()) return found->second;
    SoundFile file(sound->file);
    const ALuint buffer = newBuffer(file.read(file.format().frames), file.format());
    buffers_.emplace(sound, buffer);
    return buffer;
}

void Voices::decodeAhead() {
    for (Milliseconds decoded{}; decoded < kDecodedPerUpdate && !undecoded_.empty(); undecoded_.pop_front()) {
        const std::shared_ptr<Sound> sound = undecoded_.front().lock();
        if (!sound) continue;
        decoded += sound->format.length();
        try {
            bufferOf(sound);
        } catch (const Error&) {
            continue;  // It was readable when it was loaded; a play tries again.
        }
    }
}

void Voices::freeUnusedBuffers() {
    std::erase_if(buffers_, [](const auto& entry) {
        if (!entry.first.expired()) return false;
        alDeleteBuffers(1, &entry.second);
        return true;
    });
}

}  // namespace engine
