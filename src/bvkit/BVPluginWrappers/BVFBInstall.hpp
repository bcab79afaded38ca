/// Reports the install to the social network through the maker's own plug-in.
#pragma once

#include <optional>
#include <string>

namespace bvkit {

class BVCore;

namespace BVFBInstall {

/// Does nothing without the plug-in.
void registerInstall(BVCore& core, const std::optional<std::string>& appId);

}  // namespace BVFBInstall
}  // namespace bvkit
