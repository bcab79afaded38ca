/// Broken expectations are exceptions that carry their exact text; nothing aborts.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws an `Error` with `message` unless `condition` holds.
inline void require(bool condition, std::string_view message) {
    if (!condition) throw Error(std::string(message));
}

}  // namespace engine
