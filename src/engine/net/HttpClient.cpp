#include "engine/net/HttpClient.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/core/Background.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "engine/net/Url.hpp"

namespace engine {
namespace {

constexpr long kMostRedirects = 8;
/// How long the frame's thread waits for the wire at a time, when it moves the transfers on itself.
constexpr int kLongestWaitMs = 100;
/// The network's thread is woken by what it is handed; this only bounds a wait with nothing under way.
constexpr int kLongestIdleMs = 60'000;
/// Freeing a reply this long takes the frame's thread milliseconds.
constexpr std::size_t kLongBody = std::size_t{256} << 10;
constexpr int kStatusOk = 200;
constexpr const char* kProtocols = "http,https";

HttpResponse failure(std::string why, int status = 0) {
    return {.isError = true, .error = std::move(why), .status = status};
}

bool breaksLine(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

/// Why the request cannot be sent at all.
std::optional<HttpResponse> refusal(const HttpRequest& request) {
    if (request.url.empty()) return failure("No address");
    if (!parseUrl(request.url).isWeb() || breaksLine(request.url)) return failure("Not an http or https address");
    for (const auto& [name, value] : request.headers) {
        if (breaksLine(name) || breaksLine(value)) return failure("A header holds a line break");
    }
    return std::nullopt;
}

HttpResponse saveDownload(const HttpResponse& response, const std::filesystem::path& file) {
    if (!response.ok()) return failure(fmt::format("The server answered {}", response.status), response.status);
    try {
        replaceFile(file, response.body);
    } catch (const std::exception& error) {
        return failure(error.what(), response.status);
    }
    return {.status = response.status};
}

/// One request on the wire.
class Transfer {
public:
    explicit Transfer(HttpRequest request, Milliseconds timeout) : request_(std::move(request)) {
        require(easy_ != nullptr, "Cannot start an HTTP request");
        set(CURLOPT_URL, request_.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, kProtocols);
        set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMostRedirects);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeout.count())));
        // A name look-up that hangs must not hold up the end of its request, nor of the client.
        set(CURLOPT_QUICK_EXIT, 1L);
        set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
        set(CURLOPT_WRITEDATA, this);
        const std::string host = parseUrl(request_.url).host;
        if (host == "127.0.0.1" || host == "localhost") set(CURLOPT_PROXY, "");
        setMethodAndBody();
        setHeaders();
    }

    CURL* handle() const { return easy_.get(); }

    HttpResponse finish(CURLcode result) {
        long code = 0;
        curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &code);
        const int status = static_cast<int>(code);
        if (tooLong_) return failure(fmt::format("The reply is longer than {} bytes", request_.sizeLimit), status);
        if (result != CURLE_OK) return failure(curl_easy_strerror(result), status);
        HttpResponse response{.status = status, .body = std::move(received_)};
        return request_.downloadTo ? saveDownload(response, *request_.downloadTo) : response;
    }

private:
    template <typename Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(handle(), option, value);
    }

    void setMethodAndBody() {
        if (request_.method == HttpMethod::Get) return;
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        set(CURLOPT_POSTFIELDS, request_.body.data());
        if (request_.method == HttpMethod::Put) set(CURLOPT_CUSTOMREQUEST, "PUT");
    }

    void setHeaders() {
        for (const auto& [name, value] : request_.headers) {
            headers_.reset(curl_slist_append(headers_.release(), fmt::format("{}: {}", name, value).c_str()));
        }
        set(CURLOPT_HTTPHEADER, headers_.get());
    }

    static std::size_t receive(char* bytes, std::size_t /*size*/, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        transfer.tooLong_ = transfer.received_.size() + count > transfer.request_.sizeLimit;
        if (transfer.tooLong_) return CURL_WRITEFUNC_ERROR;
        // A long reply is not copied over and over as it grows.
        if (transfer.received_.empty()) transfer.reserveForReply();
        transfer.received_.append(bytes, count);
        return count;
    }

    void reserveForReply() {
        curl_off_t length = -1;
        curl_easy_getinfo(handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0) received_.reserve(std::min(static_cast<std::size_t>(length), request_.sizeLimit));
    }

    HttpRequest request_;
    std::string received_;
    bool tooLong_ = false;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
};

/// The transfers under way, moved on by one thread at a time.
class Transport {
public:
    Transport() {
        require(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK, "Cannot start the HTTP client");
        multi_ = curl_multi_init();
    }
    ~Transport() {
        while (!transfers_.empty()) {
            drop(transfers_.begin()->first);
        }
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    void start(HttpRequestId id, HttpRequest request, Milliseconds timeout) {
        const Transfer& transfer = transfers_.try_emplace(id, std::move(request), timeout).first->second;
        if (curl_multi_add_handle(multi_, transfer.handle()) == CURLM_OK) return;
        transfers_.erase(id);
        throw Error("Cannot start an HTTP request");
    }

    void drop(HttpRequestId id) {
        const auto found = transfers_.find(id);
        if (found == transfers_.end()) return;
        curl_multi_remove_handle(multi_, found->second.handle());
        transfers_.erase(found);
    }

    /// Does what needs no waiting and answers the replies that it completed.
    std::map<HttpRequestId, HttpResponse> perform() {
        std::map<HttpRequestId, HttpResponse> replies;
        if (transfers_.empty()) return replies;
        int left = 0;
        curl_multi_perform(multi_, &left);
        while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            const auto done = std::ranges::find(transfers_, message->easy_handle,
                                                [](const auto& entry) { return entry.second.handle(); });
            replies.emplace(done->first, done->second.finish(message->data.result));
            drop(done->first);
        }
        return replies;
    }

    /// Until something happens on the wire, a transfer's timer is due, `wakeUp` is called or `longest` has passed.
    void waitForActivity(int longestMs) { curl_multi_poll(multi_, nullptr, 0, longestMs, nullptr); }
    /// Ends the wait of another thread, or else the next one; safe from any thread.
    void wakeUp() { curl_multi_wakeup(multi_); }

private:
    CURLM* multi_ = nullptr;
    std::map<HttpRequestId, Transfer> transfers_;
};

}  // namespace

/// The transfers, on a thread of their own that receives and decodes their replies; the frame's thread hands it
/// requests and cancellations and takes the replies. When no thread can be had, the frame's thread moves the transfers
/// on in `take` instead.
class HttpClient::Network {
public:
    using Received = std::vector<std::pair<HttpRequestId, Reply>>;

    explicit Network(Background& background)
        : thread_(background.startThread([this](const std::stop_token& stop) { run(stop); })) {}
    ~Network() {
        if (!thread_) return;
        // The transfers under way are dropped unfinished, and a decoding under way is the only wait.
        thread_->request_stop();
        transport_.wakeUp();
        thread_->join();
    }
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    void start(HttpRequestId id, HttpRequest request, Milliseconds timeout, DecodeReply decode) {
        {
            const std::scoped_lock lock(mutex_);
            requests_.push_back({id, std::move(request), timeout, std::move(decode)});
        }
        transport_.wakeUp();
    }

    void cancel(HttpRequestId id) {
        {
            const std::scoped_lock lock(mutex_);
            cancelled_.push_back(id);
        }
        transport_.wakeUp();
    }

    /// The replies received since the last call, decoded.
    Received take() {
        if (!thread_) moveOn();
        const std::scoped_lock lock(mutex_);
        return std::exchange(received_, {});
    }

    /// Frees a long body on the thread, once the frame's thread is done with it.
    void letGo(std::string body) {
        if (!thread_ || body.size() < kLongBody) return;
        {
            const std::scoped_lock lock(mutex_);
            spent_.push_back(std::move(body));
        }
        transport_.wakeUp();
    }

    /// Blocks until a reply has been received; without a thread, until something happens on the wire.
    void awaitReply() {
        if (!thread_) return transport_.waitForActivity(kLongestWaitMs);
        std::unique_lock lock(mutex_);
        replied_.wait(lock, [this] { return !received_.empty(); });
    }

private:
    struct Request {
        HttpRequestId id;
        HttpRequest request;
        Milliseconds timeout;
        DecodeReply decode;
    };

    void run(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            moveOn();
            // New requests, cancellations and the stop wake it at once.
            transport_.waitForActivity(kLongestIdleMs);
        }
    }

    void moveOn() {
        takeRequests();
        for (auto& [id, response] : transport_.perform()) {
            const auto decoder = decoders_.extract(id);
            receive(id, decoder.empty() ? Reply{.response = std::move(response)}
                                        : decodeReply(std::move(response), decoder.mapped()));
        }
    }

    void takeRequests() {
        std::vector<Request> requests;
        std::vector<HttpRequestId> cancelled;
        std::vector<std::string> spent;
        {
            const std::scoped_lock lock(mutex_);
            requests.swap(requests_);
            cancelled.swap(cancelled_);
            spent.swap(spent_);
        }
        spent.clear();
        // A request is always handed over before its cancellation.
        for (Request& request : requests) {
            try {
                transport_.start(request.id, std::move(request.request), request.timeout);
                decoders_.emplace(request.id, std::move(request.decode));
            } catch (const std::exception& error) {
                receive(request.id, {.response = failure(error.what())});
            }
        }
        for (const HttpRequestId id : cancelled) {
            transport_.drop(id);
            decoders_.erase(id);
        }
    }

    void receive(HttpRequestId id, Reply reply) {
        {
            const std::scoped_lock lock(mutex_);
            received_.emplace_back(id, std::move(reply));
        }
        replied_.notify_all();
    }

    /// These two belong to the thread, or to the frame's thread when there is none.
    Transport transport_;
    std::map<HttpRequestId, DecodeReply> decoders_;

    std::mutex mutex_;
    std::condition_variable replied_;
    std::vector<Request> requests_;
    std::vector<HttpRequestId> cancelled_;
    std::vector<std::string> spent_;
    Received received_;
    /// Last, so that it starts once the rest is made.
    std::optional<std::jthread> thread_;
};

std::string_view toText(HttpMethod method) {
    switch (method) {
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Get: break;
    }
    return "GET";
}

HttpClient::HttpClient(Background& background) : background_(background) {}
HttpClient::~HttpClient() = default;

HttpClient::Decoder HttpClient::plain(Callback callback) {
    return {.deliver = [callback = std::move(callback)](const HttpResponse& response, const Decoded& /*nothing*/) {
        if (callback) callback(response);
    }};
}

HttpClient::Reply HttpClient::decodeReply(HttpResponse response, const DecodeReply& decode) {
    Reply reply{.response = std::move(response)};
    if (!decode) return reply;
    try {
        reply.decoded = decode(reply.response);
    } catch (...) {
        reply.undecodable = std::current_exception();
    }
    return reply;
}

HttpRequestId HttpClient::send(HttpRequest request, Callback callback) {
    return sendDecoded(std::move(request), plain(std::move(callback)));
}

HttpRequestId HttpClient::sendDecoded(HttpRequest request, Decoder decoder) {
    if (auto refused = refusal(request)) return add(std::move(decoder), std::move(refused));
    if (requestListener_) requestListener_(std::string(toText(request.method)), request.url);
    if (!network_) network_ = std::make_unique<Network>(background_);
    const Milliseconds timeout = request.timeout.value_or(defaultTimeout_);
    DecodeReply decode = std::exchange(decoder.decode, nullptr);
    const HttpRequestId id = add(std::move(decoder), std::nullopt);
    network_->start(id, std::move(request), timeout, std::move(decode));
    return id;
}

HttpRequestId HttpClient::get(std::string url, Callback callback) {
    return send({.url = std::move(url)}, std::move(callback));
}

HttpRequestId HttpClient::getConfigured(std::string address, const std::filesystem::path& localFolder,
                                        Callback callback) {
    return getConfiguredDecoded(std::move(address), localFolder, plain(std::move(callback)));
}

HttpRequestId HttpClient::getConfiguredDecoded(std::string address, const std::filesystem::path& localFolder,
                                               Decoder decoder) {
    if (address.empty() || !parseUrl(address).scheme.empty()) {
        return sendDecoded({.url = std::move(address)}, std::move(decoder));
    }
    const std::filesystem::path file = localFolder / address;
    std::optional<std::string> contents = readFile(file);
    return add(std::move(decoder), contents ? HttpResponse{.status = kStatusOk, .body = std::move(*contents)}
                                            : failure(fmt::format("Cannot read '{}'", file.string())));
}

void HttpClient::cancel(HttpRequestId id) {
    const auto found = exchanges_.find(id);
    if (found == exchanges_.end()) return;
    if (!found->second.reply) network_->cancel(id);
    exchanges_.erase(found);
}

void HttpClient::poll() {
    collectReplies();
    // Listed first: callbacks cancel requests, and those that they send must wait for the next poll.
    std::vector<HttpRequestId> answered;
    for (const auto& [id, exchange] : exchanges_) {
        if (exchange.reply) answered.push_back(id);
    }
    for (const HttpRequestId id : answered) {
        deliver(id);
    }
}

void HttpClient::awaitReplies() {
    for (collectReplies(); awaitsNetwork(); collectReplies()) {
        network_->awaitReply();
    }
}

void HttpClient::waitUntilIdle() {
    while (!idle()) {
        awaitReplies();
        poll();
    }
}

void HttpClient::onRequest(std::function<void(const std::string&, const std::string&)> listener) {
    requestListener_ = std::move(listener);
}

void HttpClient::setErrorHandler(std::function<void(const std::exception&)> handler) {
    errorHandler_ = std::move(handler);
}

HttpRequestId HttpClient::add(Decoder decoder, std::optional<HttpResponse> response) {
    const HttpRequestId id{++lastId_};
    Exchange& exchange = exchanges_.emplace(id, Exchange{.decoder = std::move(decoder)}).first->second;
    if (response) exchange.reply = Reply{.response = std::move(*response)};
    return id;
}

bool HttpClient::awaitsNetwork() const {
    return std::ranges::any_of(exchanges_, [](const auto& entry) { return !entry.second.reply; });
}

void HttpClient::collectReplies() {
    if (!network_) return;
    for (auto& [id, reply] : network_->take()) {
        const auto found = exchanges_.find(id);
        // Unless it was cancelled while its reply was on the way.
        if (found == exchanges_.end()) {
            network_->letGo(std::move(reply.response.body));
        } else {
            found->second.reply = std::move(reply);
        }
    }
}

void HttpClient::deliver(HttpRequestId id) {
    auto entry = exchanges_.extract(id);
    if (entry.empty()) return;
    Exchange& exchange = entry.mapped();
    // A refusal and a file of the build's own were not received on the network's thread: they are decoded here, in
    // the next poll, always.
    Reply& reply = *exchange.reply;
    if (exchange.decoder.decode) reply = decodeReply(std::move(reply.response), exchange.decoder.decode);
    try {
        // A decoding that throws is reported as a callback that throws would be.
        if (reply.undecodable) std::rethrow_exception(reply.undecodable);
        exchange.decoder.deliver(reply.response, reply.decoded);
    } catch (const std::exception& error) {
        if (!errorHandler_) throw;
        errorHandler_(error);
    }
    if (network_) network_->letGo(std::move(reply.response.body));
}

}  // namespace engine
