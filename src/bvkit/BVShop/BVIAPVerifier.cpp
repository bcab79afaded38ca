#include "bvkit/BVShop/BVIAPVerifier.hpp"

#include <cctype>
#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/Url.hpp"

namespace bvkit {
namespace {

using engine::FormFields;

constexpr int kStatusNotFound = 404;

/// The bytes that "<0a1b 2c3d>" spells. A last single digit stays as it is.
std::string receiptBytes(std::string digits) {
    std::erase_if(digits, [](unsigned char c) { return std::isspace(c) || c == '<' || c == '>'; });
    std::string bytes;
    for (std::size_t at = 0; at + 1 < digits.size(); at += 2) {
        const char* pair = digits.data() + at;
        unsigned char byte = 0;
        engine::require(std::from_chars(pair, pair + 2, byte, 16).ptr == pair + 2, "the receipt is not hexadecimal");
        bytes.push_back(static_cast<char>(byte));
    }
    if (digits.size() % 2 == 1) bytes.push_back(digits.back());
    return bytes;
}

FormFields appleFields(const StoreTransaction& transaction, const std::string& bundle) {
    if (!transaction.receipt) return {};
    return {{"packageName", bundle},
            {"receipt", receiptBytes(*transaction.receipt)},
            {"productId", transaction.productIdentifier}};
}

FormFields googleFields(const StoreTransaction& transaction) {
    const Json record = engine::parseJson(transaction.originalJson.value_or("")).value_or(Json());
    FormFields fields;
    for (const char* name : {"packageName", "productId", "purchaseToken"}) {
        const std::optional<std::string> value = engine::textAt(record, name);
        if (!value) return {};
        fields.emplace_back(name, *value);
    }
    return fields;
}

FormFields amazonFields(const StoreTransaction& transaction) {
    if (!transaction.userId || !transaction.purchaseToken) return {};
    return {{"userId", *transaction.userId}, {"purchaseToken", *transaction.purchaseToken}};
}

/// The path and the fields for the build's store.
std::pair<std::string, FormFields> describe(const StoreTransaction& transaction, const BVConfig& config) {
    if (config.store.apple) return {"/apple", appleFields(transaction, config.androidBundle)};
    if (config.store.google) return {"/google", googleFields(transaction)};
    return {"/amazon", amazonFields(transaction)};
}

Verdict readVerdict(const engine::HttpResponse& reply, bool isRestore) {
    const bool answered = !reply.isError && reply.status != kStatusNotFound;
    const std::optional<Json> record = answered ? engine::parseJson(reply.body) : std::nullopt;
    if (!record || !record->is_object()) return {.isRestore = isRestore, .valid = false, .isError = true};
    return {.isRestore = isRestore, .valid = engine::boolAt(*record, "valid")};
}

}  // namespace

void BVIAPVerifier::verifyTransaction(const StoreTransaction& transaction, bool isRestore,
                                      std::function<void(const Verdict&)> callback) const {
    const auto [path, fields] = describe(transaction, core_.config);
    core_.runtime.http().send(
        {.method = engine::HttpMethod::Post,
         .url = baseUrl_.empty() ? "" : baseUrl_ + path,
         .body = fmt::format("{}&state={}", engine::encodeForm(fields), isRestore ? "restoring" : "purchasing")},
        [isRestore, callback = std::move(callback)](const auto& reply) { callback(readVerdict(reply, isRestore)); });
}

}  // namespace bvkit
