/// The words of one command line, read from left to right. What is missing or malformed throws an error that names it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Geometry.hpp"
#include "engine/core/Time.hpp"

namespace drive {

class Arguments {
public:
    explicit Arguments(std::string_view line);

    bool empty() const { return rest_.empty(); }

    std::string_view word(std::string_view name);
    double number(std::string_view name, double lowest, double highest);
    int wholeNumber(std::string_view name);
    engine::Milliseconds time();
    engine::Point point();
    /// All that is left, blanks inside it included.
    std::string file();

private:
    std::string_view rest_;
};

}  // namespace drive
