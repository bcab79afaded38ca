/// Puts a number into a format such as "LEVEL %02d". The format may come from data.
#pragma once

#include <string>
#include <string_view>

namespace bvkit {

/// Knows "%d" and "%i" (which cut towards zero, at any magnitude), "%f", "%e", "%g" and "%s", with flags and up to two
/// digits of width and precision, and "%%". Anything else stays as it is written.
std::string formatNumber(std::string_view format, double number);

}  // namespace bvkit
