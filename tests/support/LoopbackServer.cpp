/*
 * Runs an HTTP or HTTPS server on a thread of its own and answers from a table of scripts keyed by
 * path. The public class forwards to a nested Server, whose constructor returns only once the
 * server runs, so a test can send requests at once. The server's threads and the test share the
 * scripts and the recorded requests under one mutex.
 */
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

/// Its certificate is valid and names the right host, but no authority has signed it.
std::unique_ptr<httplib::Server> makeSelfSignedServer() {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHost), -1, -1, 0);
    // Naming the subject as its own issuer, and signing with the certificate's own key below, make
    // it self-signed.
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    // It is valid for 3600 seconds, an hour from now.
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    // The TLS context takes its own references to both, so the local owners can release theirs on
    // return.
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

}  // namespace

class LoopbackServer::Server {
public:
    using Script = std::function<ServedReply(const ServedRequest&)>;

    explicit Server(Security security)
        : scheme_(security == Security::None ? "http" : "https"),
          http_(security == Security::None ? std::make_unique<httplib::Server>() : makeSelfSignedServer()) {
        const auto handler = [this](const httplib::Request& in, httplib::Response& out) { serve(in, out); };
        http_->Get(".*", handler).Post(".*", handler).Put(".*", handler);
        // An idle connection would hold up the end of the test.
        http_->set_keep_alive_max_count(1);
        // The default options let servers of tests that run side by side share a port.
        http_->set_socket_options([](socket_t) {});
        // Binding comes before the thread starts, so the port is known and a failure can throw
        // while there is no thread to join.
        port_ = http_->bind_to_any_port(kHost);
        engine::require(port_ > 0, "Cannot listen on the loopback interface");
        thread_ = std::thread([this] { http_->listen_after_bind(); });
        // A stop() that came before the listening began would have no effect, and the join in the
        // destructor would wait on.
        while (!http_->is_running()) {
            std::this_thread::yield();
        }
    }

    ~Server() {
        {
            // Set under the mutex, so that a handler cannot find the flag unset, miss the
            // notification and then sleep for good.
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Silent handlers have to wake before the join, because the listening thread waits for its
        // workers.
        stopped_.notify_all();
        http_->stop();
        thread_.join();
    }

    std::string origin() const { return fmt::format("{}://{}:{}", scheme_, kHost, port_); }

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
        // The lock is held while the script runs: replies are computed one at a time, and a script
        // must not call back into this server's `requests` or `reply`.
        std::unique_lock lock(mutex_);
        // Recorded before the script is looked up, so requests that end in a 404 are listed too.
        requests_.push_back({in.method, in.path, in.target, {in.headers.begin(), in.headers.end()}, in.body});
        const auto script = scripts_.find(in.path);
        const ServedReply reply =
            script == scripts_.end() ? ServedReply{.status = kNotFound} : script->second(requests_.back());
        // The wait gives the mutex free, so other requests are served meanwhile.
        if (reply.silent) stopped_.wait(lock, [this] { return stopping_; });
        out.status = reply.status;
        out.body = reply.body;
        out.headers.insert(reply.headers.begin(), reply.headers.end());
    }

    const char* scheme_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Script> scripts_;
    std::vector<ServedRequest> requests_;
};

std::string ServedRequest::header(const std::string& name) const {
    // The name must match in upper and lower case; of a repeated header, the map kept the first
    // value.
    const auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
}

LoopbackServer::LoopbackServer(Security security) : server_(std::make_unique<Server>(security)) {}

LoopbackServer::~LoopbackServer() = default;

std::string LoopbackServer::url(const std::string& path) const {
    return server_->origin() + path;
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
