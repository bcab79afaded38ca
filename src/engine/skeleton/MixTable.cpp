/*
 * Keeps fade lengths by the addresses of the two animations in order, so each direction of a pair
 * is set separately.
 */
#include "engine/skeleton/MixTable.hpp"

namespace engine {

void MixTable::setMix(std::string_view from, std::string_view to, double seconds) {
    seconds_[{&data_->animation(from), &data_->animation(to)}] = seconds;
}

double MixTable::getMix(const Animation& from, const Animation& to) const {
    const auto found = seconds_.find({&from, &to});
    return found == seconds_.end() ? 0 : found->second;
}

}  // namespace engine
