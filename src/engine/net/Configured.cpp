#include "engine/net/Configured.hpp"

#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "engine/net/Url.hpp"

namespace engine {

std::filesystem::path configuredFile(const Files& files, const std::string& name) {
    if (name.empty() || std::filesystem::path(name).is_absolute()) return name;
    try {
        return std::filesystem::absolute(files.path(name, Directory::Resources));
    } catch (const Error&) {
        // The empty path becomes an empty address, which the client answers with an error reply.
        return {};
    }
}

std::string configuredAddress(const Files& files, const std::string& address) {
    return parseUrl(address).scheme.empty() ? configuredFile(files, address).string() : address;
}

HttpRequestId getConfigured(HttpClient& http, const Files& files, const std::string& address,
                            HttpClient::Callback callback) {
    return http.getConfigured(configuredAddress(files, address), {}, std::move(callback));
}

std::optional<std::filesystem::path> fileInDirectory(const Files& files, const std::string& url, Directory directory) {
    constexpr std::string_view kScheme = "file://";
    if (!url.starts_with(kScheme)) return std::nullopt;
    const auto folder = std::filesystem::absolute(files.path("any", directory)).parent_path().lexically_normal();
    // Unescaping comes first, so that "%2e%2e" is normalised as "..".
    const auto file = std::filesystem::path(urlUnescape(url.substr(kScheme.size()))).lexically_normal();
    const auto relative = file.lexically_relative(folder);
    // With the folder "/a/b", "/a/b/c" gives "c" and passes, while "/a/x" gives "../x" and does
    // not.
    return relative.empty() || *relative.begin() == ".." ? std::nullopt : std::optional(file);
}

}  // namespace engine
