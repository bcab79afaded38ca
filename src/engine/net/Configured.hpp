/// What the build's settings name: a web address, a resource, or a local file by its full path. Never for an address
/// that came in a reply.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/net/HttpClient.hpp"

namespace engine {

class Files;
enum class Directory;

/// The resource of that name, or the file itself for a full path; empty when `name` is neither.
std::filesystem::path configuredFile(const Files& files, const std::string& name);

/// The address that `HttpClient::getConfigured` is to be given for `address`.
std::string configuredAddress(const Files& files, const std::string& address);

/// Asks the network for a web address and reads anything else as a `configuredFile`; the reply comes in a later step.
HttpRequestId getConfigured(HttpClient& http, const Files& files, const std::string& address,
                            HttpClient::Callback callback);
/// The same, with the reply decoded off the frame's thread.
template <typename Value>
HttpRequestId getConfigured(HttpClient& http, const Files& files, const std::string& address,
                            HttpClient::Decode<Value> decode, HttpClient::DecodedCallback<Value> callback) {
    return http.getConfigured<Value>(configuredAddress(files, address), {}, std::move(decode), std::move(callback));
}

/// The file of a "file://" address from outside; nothing for any other address, or a file outside `directory`.
std::optional<std::filesystem::path> fileInDirectory(const Files& files, const std::string& url, Directory directory);

}  // namespace engine
