/// The last stage of the mix, which holds the whole mix's loudness and its peaks: a leveller that moves the mix slowly
/// toward a loudness within a small range, and a true-peak limiter after it.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <span>
#include <utility>
#include <vector>

namespace engine {

struct Mastering {
    /// The mix's loudness, LUFS, toward which the leveller moves it.
    double loudness = -18;
    /// The most that the leveller lifts or lowers the mix, dB.
    double rangeDb = 3;
    /// How fast the leveller moves once it has heard the mix settle: slow enough that no gap between two taps hears
    /// it move.
    double dbPerSecond = 0.15;
    /// The highest true peak that the limiter lets through, dBTP.
    double ceilingDbtp = -1.5;
};

/// Masters stereo frames at the mixer's rate. The limiter looks `kLookaheadFrames` ahead, so what comes out is that
/// many frames behind what went in.
class Master {
public:
    static constexpr std::size_t kLookaheadFrames = 64;

    explicit Master(const Mastering& settings);

    /// In place. With `gains`, appends the gain that each frame was given, leveller and limiter together, so that a
    /// part of the mix mixed on its own can be given the same.
    void process(std::span<float> samples, std::vector<float>* gains = nullptr);

    /// The leveller's gain now, dB.
    double levelDb() const { return levelDb_; }
    /// The loudness at which the leveller hears the mix, LUFS.
    double heardLufs() const;

private:
    struct Biquad {
        std::array<double, 5> c{};
        std::array<double, 2> state{};
        double apply(double x);
    };
    struct Frame {
        std::array<float, 2> sample{};
        /// The leveller's gain on it.
        float level = 1;
    };

    void measure(const std::array<float, 2>& frame);
    void endBlock();
    /// The gain that lets the frame `age` frames before the newest through under the ceiling, between it and the next.
    float allowedAt(std::size_t age) const;
    const Frame& at(std::size_t age) const { return ring_[(written_ - 1 - age) % ring_.size()]; }

    Mastering settings_;
    double ceiling_;

    // The leveller: K-weighted power over blocks, smoothed over seconds.
    std::array<Biquad, 2> shelf_;
    std::array<Biquad, 2> highPass_;
    double blockPower_ = 0;
    std::size_t blockFrames_ = 0;
    double power_ = 0;
    int heardBlocks_ = 0;
    int silentBlocks_ = 0;
    double levelDb_ = 0;
    double levelGain_ = 1;
    double levelTarget_ = 1;
    double levelStep_ = 0;

    // The limiter: the frames in flight; the smallest gain allowed over the lookahead, oldest first; that minimum held
    // and released; and its average over the lookahead, which reaches each peak's gain by the time the peak comes out.
    std::vector<Frame> ring_;
    std::size_t written_;
    std::deque<std::pair<std::size_t, float>> minima_;
    double held_ = 1;
    std::vector<double> heldRing_;
    double heldSum_;
};

}  // namespace engine
