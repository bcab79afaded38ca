/// Asynchronous HTTP and HTTPS. Every request that is not cancelled gets exactly one reply, inside a later `poll`. The
/// transfers run on a network thread of the client's own, which receives the replies and decodes those sent with a
/// decoder, so that a long reply holds up no frame.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.hpp"

namespace engine {

class Background;

enum class HttpMethod { Get, Post, Put };

/// "GET", "POST" or "PUT".
std::string_view toText(HttpMethod method);

struct HttpRequest {
    static constexpr std::size_t kDefaultSizeLimit = std::size_t{8} << 20;

    HttpMethod method = HttpMethod::Get;
    /// Only http and https, also across redirects. An empty address fails without touching the network.
    std::string url;
    std::map<std::string, std::string> headers;
    /// Sent as a form unless the headers name another "Content-Type".
    std::string body;
    /// Saves the body there instead of handing it over. Only a complete 2xx reply replaces the file; any other is an
    /// error.
    std::optional<std::filesystem::path> downloadTo;
    /// In real time; the client's default when absent.
    std::optional<Milliseconds> timeout;
    /// A longer reply, in bytes, is an error.
    std::size_t sizeLimit = kDefaultSizeLimit;
};

struct HttpResponse {
    /// No whole reply arrived. A reply such as 404 or 500 did arrive: see `ok`.
    bool isError = false;
    /// Why, when `isError`.
    std::string error;
    /// 0 when no server answered.
    int status = 0;
    std::string body;

    /// A whole reply with a 2xx status.
    bool ok() const { return !isError && status >= 200 && status < 300; }
};

/// Names a request for `cancel`; a default value names none.
enum class HttpRequestId : std::uint64_t {};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    /// Turns a reply into what its callback is given; it runs on the network thread that received the reply, and must
    /// not touch anything that the frame's thread uses.
    template <typename Value>
    using Decode = std::function<Value(const HttpResponse&)>;
    template <typename Value>
    using DecodedCallback = std::function<void(const HttpResponse&, Value&)>;

    explicit HttpClient(Background& background);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestId send(HttpRequest request, Callback callback = {});
    /// The reply is decoded before the poll that delivers it, so that a long one holds up no frame. When no thread can
    /// be had, the frame's thread moves the transfers on in each poll and decodes there.
    template <typename Value>
    HttpRequestId send(HttpRequest request, Decode<Value> decode, DecodedCallback<Value> callback) {
        return sendDecoded(std::move(request), decoder(std::move(decode), std::move(callback)));
    }
    HttpRequestId get(std::string url, Callback callback);
    /// Like `get`, but an address without a scheme is a file, relative to `localFolder`, that answers with status 200
    /// in the next poll, which also decodes it. Only for addresses from the build's settings, never for one that came
    /// in a reply.
    HttpRequestId getConfigured(std::string address, const std::filesystem::path& localFolder, Callback callback);
    template <typename Value>
    HttpRequestId getConfigured(std::string address, const std::filesystem::path& localFolder, Decode<Value> decode,
                                DecodedCallback<Value> callback) {
        return getConfiguredDecoded(std::move(address), localFolder, decoder(std::move(decode), std::move(callback)));
    }
    /// The callback will not run. Harmless for a request that has ended.
    void cancel(HttpRequestId id);

    /// Moves the transfers on without waiting and delivers the replies that are complete; called once a step.
    void poll();
    /// No request awaits its reply.
    bool idle() const { return exchanges_.empty(); }
    /// Blocks until every request has its reply, decoded, and leaves them to the next `poll`; for runs on a virtual
    /// clock.
    void awaitReplies();
    /// Blocks and delivers replies until `idle`; for tests.
    void waitUntilIdle();

    /// 30 seconds at first.
    void setDefaultTimeout(Milliseconds timeout) { defaultTimeout_ = timeout; }
    /// Reports every request that goes to the network.
    void onRequest(std::function<void(const std::string& method, const std::string& url)> listener);
    /// Receives the exceptions that leave callbacks; without a handler they leave `poll`.
    void setErrorHandler(std::function<void(const std::exception&)> handler);

private:
    class Network;
    /// A decoded reply, of the type that its decoder and callback share.
    using Decoded = std::shared_ptr<void>;
    using DecodeReply = std::function<Decoded(const HttpResponse&)>;
    struct Decoder {
        /// Off the frame's thread for a reply from the network; it holds nothing of the callback, which stays on the
        /// frame's thread.
        DecodeReply decode;
        std::function<void(const HttpResponse&, const Decoded&)> deliver;
    };
    /// A reply with what its decoding made of it, or the exception that the decoding threw.
    struct Reply {
        HttpResponse response;
        Decoded decoded;
        std::exception_ptr undecodable;
    };
    struct Exchange {
        Decoder decoder;
        std::optional<Reply> reply;
    };

    template <typename Value>
    static Decoder decoder(Decode<Value> decode, DecodedCallback<Value> callback) {
        return {.decode = [decode = std::move(decode)](const HttpResponse& response) -> Decoded {
                    return std::make_shared<Value>(decode(response));
                },
                .deliver =
                    [callback = std::move(callback)](const HttpResponse& response, const Decoded& value) {
                        if (callback) callback(response, *std::static_pointer_cast<Value>(value));
                    }};
    }
    static Decoder plain(Callback callback);
    static Reply decodeReply(HttpResponse response, const DecodeReply& decode);

    HttpRequestId sendDecoded(HttpRequest request, Decoder decoder);
    HttpRequestId getConfiguredDecoded(std::string address, const std::filesystem::path& localFolder, Decoder decoder);
    HttpRequestId add(Decoder decoder, std::optional<HttpResponse> response);
    bool awaitsNetwork() const;
    void collectReplies();
    void deliver(HttpRequestId id);

    Background& background_;
    /// Made for the first request that goes to the network.
    std::unique_ptr<Network> network_;
    std::map<HttpRequestId, Exchange> exchanges_;
    std::uint64_t lastId_ = 0;
    Milliseconds defaultTimeout_ = std::chrono::seconds(30);
    std::function<void(const std::string&, const std::string&)> requestListener_;
    std::function<void(const std::exception&)> errorHandler_;
};

}  // namespace engine
