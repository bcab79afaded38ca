#include "host/StandIns/Journal.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Loop.hpp"
#include "engine/net/Secrets.hpp"

namespace host {
namespace {

using engine::Json;

/// Masking a shorter setting would blot out ordinary words.
constexpr std::size_t kShortestSecretSetting = 6;

bool namesSecret(std::string name) {
    constexpr std::array kWords{"secret", "password", "token", "signature"};
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.ends_with("key") ||
           std::ranges::any_of(kWords, [&](const char* word) { return name.find(word) != std::string::npos; });
}

void maskParameters(std::string& text) {
    constexpr const char* kSeparators = "?&#";
    for (auto at = text.find_first_of(kSeparators); at != std::string::npos;
         at = text.find_first_of(kSeparators, at + 1)) {
        const auto end = std::min(text.find_first_of("?&# ", at + 1), text.size());
        const auto equals = text.find('=', at);
        if (equals < end && namesSecret(text.substr(at + 1, equals - at - 1))) {
            text.replace(equals + 1, end - equals - 1, engine::kSecretMask);
        }
    }
}

}  // namespace

void Journal::add(std::string_view kind, Json fields) {
    mask(fields);
    fields["kind"] = kind;
    fields["time"] = loop_.now().count();
    if (entries_.size() == kCapacity) entries_.pop_front();
    entries_.push_back(std::move(fields));
}

void Journal::maskSecret(std::string secret) {
    if (secret.empty() || std::ranges::find(secrets_, secret) != secrets_.end()) return;
    secrets_.push_back(std::move(secret));
}

void Journal::maskSecretsIn(const Json& settings) {
    for (const auto& [name, value] : settings.items()) {
        if (value.is_structured()) {
            maskSecretsIn(value);
        } else if (value.is_string() && namesSecret(name)) {
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() >= kShortestSecretSetting) maskSecret(text);
        }
    }
}

std::string Journal::masked(std::string text) const {
    for (const std::string& secret : secrets_) {
        text = engine::masked(std::move(text), secret);
    }
    maskParameters(text);
    return text;
}

std::vector<Json> Journal::take() {
    std::vector<Json> taken(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()));
    entries_.clear();
    return taken;
}

std::vector<Json> Journal::entries(std::string_view kind) const {
    std::vector<Json> found;
    std::ranges::copy_if(entries_, std::back_inserter(found),
                         [kind](const Json& entry) { return engine::textAt(entry, "kind") == kind; });
    return found;
}

void Journal::mask(Json& value) const {
    if (value.is_structured()) {
        for (Json& inner : value) {
            mask(inner);
        }
    } else if (value.is_string()) {
        value = masked(value.get<std::string>());
    }
}

}  // namespace host
