/// Names the store that this build targets, and picks that store's entry out of a configuration record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bvkit/BVCore/BVConfig.hpp"
#include "engine/core/Json.hpp"

namespace bvkit {

enum class StoreKind { Apple, Google, Amazon };

/// "apple", "google" or "amazon".
std::string_view storeName(StoreKind store);

/// One value for each store.
template <typename T>
struct PerStore {
    T apple{};
    T google{};
    T amazon{};

    constexpr const T& operator[](StoreKind store) const {
        return store == StoreKind::Apple ? apple : store == StoreKind::Google ? google : amazon;
    }
};

/// The keys that a kind of record uses for the stores.
using StoreMapping = PerStore<std::string_view>;

namespace defaultMappings {
inline constexpr StoreMapping names{"apple", "google", "amazon"};
inline constexpr StoreMapping ads{"urliOS", "urlAndroid", "urlAmazon"};
inline constexpr StoreMapping analytics{"iOS", "android", "amazon"};
inline constexpr StoreMapping gtm{"appleId", "googleId", "amazonId"};
}  // namespace defaultMappings

/// Each store's text in `record`; empty where it has none.
PerStore<std::string> textsPerStore(const engine::Json& record, const StoreMapping& mapping);

class BVConfigSelectorByStore {
public:
    explicit BVConfigSelectorByStore(const BVStore& flags);

    /// The last of Apple, Google and Amazon whose flag is set.
    std::optional<StoreKind> getCurrentStore() const { return current_; }
    /// For messages: "nil" when no flag is set.
    std::string_view currentStoreName() const { return current_ ? storeName(*current_) : "nil"; }
    bool getMultipleStoresDetected() const { return multiple_; }

    /// The current store's member of `record`; a null value without a store or such a member.
    const engine::Json& indexTable(const engine::Json& record,
                                   const StoreMapping& mapping = defaultMappings::names) const;
    template <typename T>
    std::optional<T> indexTable(const PerStore<T>& values) const {
        return current_ ? std::optional(values[*current_]) : std::nullopt;
    }

private:
    std::optional<StoreKind> current_;
    bool multiple_;
};

}  // namespace bvkit
