#include "support/LoopbackServer.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

#include "engine/core/Error.hpp"

namespace support {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr int kNotFound = 404;

}  // namespace

class LoopbackServer::Server {
public:
    using Script = std::function<ServedReply(const ServedRequest&)>;

    Server() {
        const auto handler = [this](const httplib::Request& in, httplib::Response& out) { serve(in, out); };
        http_.Get(".*", handler).Post(".*", handler).Put(".*", handler);
        // An idle connection would hold up the end of the test.
        http_.set_keep_alive_max_count(1);
        // The default options let servers of tests that run side by side share a port.
        http_.set_socket_options([](socket_t) {});
        port_ = http_.bind_to_any_port(kHost);
        engine::require(port_ > 0, "Cannot listen on the loopback interface");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) {
            std::this_thread::yield();
        }
    }

    ~Server() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        http_.stop();
        thread_.join();
    }

    int port() const { return port_; }

    void setScript(const std::string& path, Script script) {
        const std::lock_guard lock(mutex_);
        scripts_[path] = std::move(script);
    }

    std::vector<ServedRequest> requests() const {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void serve(const httplib::Request& in, httplib::Response& out) {
        std::unique_lock lock(mutex_);
        requests_.push_back({in.method, in.path, in.target, {in.headers.begin(), in.headers.end()}, in.body});
        const auto script = scripts_.find(in.path);
        const ServedReply reply =
            script == scripts_.end() ? ServedReply{.status = kNotFound} : script->second(requests_.back());
        if (reply.silent) stopped_.wait(lock, [this] { return stopping_; });
        out.status = reply.status;
        out.body = reply.body;
        out.headers.insert(reply.headers.begin(), reply.headers.end());
    }

    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Script> scripts_;
    std::vector<ServedRequest> requests_;
};

std::string ServedRequest::header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
}

LoopbackServer::LoopbackServer() : server_(std::make_unique<Server>()) {}

LoopbackServer::~LoopbackServer() = default;

std::string LoopbackServer::url(const std::string& path) const {
    return fmt::format("http://{}:{}{}", kHost, server_->port(), path);
}

void LoopbackServer::reply(const std::string& path, ServedReply reply) {
    replyWith(path, [reply = std::move(reply)](const ServedRequest&) { return reply; });
}

void LoopbackServer::replyWith(const std::string& path, std::function<ServedReply(const ServedRequest&)> script) {
    server_->setScript(path, std::move(script));
}

std::vector<ServedRequest> LoopbackServer::requests() const {
    return server_->requests();
}

}  // namespace support
