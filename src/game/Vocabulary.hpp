/// The everyday names of the engine and the library, which the game uses without a prefix.
#pragma once

#include "bvkit/BVCore/Signal.hpp"
#include "bvkit/BVCore/Vocabulary.hpp"

namespace game {

using namespace bvkit::vocabulary;
using bvkit::Signal;

}  // namespace game
