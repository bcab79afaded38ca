/// A real HTTP server on a free loopback port, with scripted replies and a record of what it was asked.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace support {

struct ServedRequest {
    std::string method;
    /// Unescaped, without the query.
    std::string path;
    /// Path and query as they were sent.
    std::string target;
    std::map<std::string, std::string> headers;
    std::string body;

    /// Empty when the request lacks it.
    std::string header(const std::string& name) const;
};

struct ServedReply {
    int status = 200;
    std::string body;
    std::map<std::string, std::string> headers;
    /// Keeps the connection open and says nothing; shorten the client's time-out (`setDefaultTimeout`) to see it fail.
    bool silent = false;
};

class LoopbackServer {
public:
    enum class Security { None, SelfSigned };

    explicit LoopbackServer(Security security);
    LoopbackServer() : LoopbackServer(Security::None) {}
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// "http://127.0.0.1:PORT" (or "https") followed by `path`.
    std::string url(const std::string& path = "") const;

    /// Answers every GET, POST and PUT of `path` so, from now on. A path without a script answers 404.
    void reply(const std::string& path, ServedReply reply);
    /// The same with a computed reply; `script` runs on a thread of the server.
    void replyWith(const std::string& path, std::function<ServedReply(const ServedRequest&)> script);

    /// All so far, oldest first.
    std::vector<ServedRequest> requests() const;

private:
    class Server;

    std::unique_ptr<Server> server_;
};

}  // namespace support
