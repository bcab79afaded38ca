/// Reports the install to the social network through its SDK.
#pragma once

namespace bvkit {

class BVCore;
struct BVFBConfig;

namespace BVRegister {

/// Does nothing without the SDK, or without an application id.
void registerInstall(BVCore& core, const BVFBConfig& config);

}  // namespace BVRegister
}  // namespace bvkit
