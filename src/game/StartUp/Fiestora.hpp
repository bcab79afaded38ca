// The game's start-up: one pass that makes the library, the managers and the first screen, and owns them.
#pragma once

#include <memory>

namespace engine {
class Runtime;
}

namespace bvkit {
class BVLibrary;
}

namespace game {

class Economy;

class Fiestora {
public:
    explicit Fiestora(engine::Runtime& runtime);
    ~Fiestora();

    bvkit::BVLibrary& library() { return *library_; }
    Economy& economy() { return *economy_; }

private:
    engine::Runtime& runtime_;
    // In the order of their making; they go in reverse.
    std::unique_ptr<bvkit::BVLibrary> library_;
    std::unique_ptr<Economy> economy_;
};

}  // namespace game
