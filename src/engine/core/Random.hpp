/// The one generator that every random draw of a game comes from. A seed gives the same draws on every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    void seed(std::uint64_t seed) { state_ = seed; }

    /// In [0, 1).
    double uniform();
    /// In [low, high).
    double uniform(double low, double high) { return low + (high - low) * uniform(); }
    /// A whole number from `low` to `high`, both included.
    int between(int low, int high);
    /// A position in a list of `size` elements, from 0. Throws when the list is empty.
    std::size_t index(std::size_t size);

    template <typename List>
    decltype(auto) pick(List& list) {
        return list[index(std::size(list))];
    }

    template <typename List>
    void shuffle(List& list) {
        for (std::size_t size = std::size(list); size > 1; --size) {
            std::swap(list[size - 1], list[index(size)]);
        }
    }

private:
    std::uint64_t state_;
};

}  // namespace engine
