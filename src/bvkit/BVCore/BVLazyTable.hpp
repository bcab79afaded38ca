/// A table whose entries may be deferred: computed when first read, and then kept.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace bvkit {

template <typename Key, typename Value>
class BVLazyTable {
public:
    struct Thunk;
    /// Nothing, a plain value or a deferred one.
    using Entry = std::variant<std::monostate, Value, Thunk>;
    struct Thunk {
        std::function<Entry()> forceEvaluation;
    };

    static Entry thunk(std::function<Entry()> evaluator) { return Thunk{std::move(evaluator)}; }

    /// Storing nothing removes the key.
    void set(const Key& key, Entry entry) {
        if (std::holds_alternative<std::monostate>(entry)) {
            entries_.erase(key);
        } else {
            entries_.insert_or_assign(key, std::move(entry));
        }
    }

    std::optional<Value> get(const Key& key) {
        const auto found = entries_.find(key);
        if (found == entries_.end()) return std::nullopt;
        Entry entry = found->second;
        while (const Thunk* deferred = std::get_if<Thunk>(&entry))
            entry = deferred->forceEvaluation();
        set(key, entry);
        const Value* value = std::get_if<Value>(&entry);
        return value ? std::optional(*value) : std::nullopt;
    }

    /// The highest key of at least 1, or 0.
    Key len() const requires std::integral<Key> {
        return entries_.empty() ? 0 : std::max<Key>(entries_.rbegin()->first, 0);
    }

    /// The values under 1, 2, 3 and on, up to the first key that holds nothing.
    std::vector<Value> indexedPairs() requires std::integral<Key> {
        std::vector<Value> values;
        for (Key key = 1; const auto value = get(key); ++key)
            values.push_back(*value);
        return values;
    }

    /// Every entry, evaluated: the plain ones first.
    std::vector<std::pair<Key, std::optional<Value>>> pairs() {
        std::vector<std::pair<Key, std::optional<Value>>> all;
        for (const bool deferred : {false, true}) {
            for (const auto& [key, entry] : entries_) {
                if (std::holds_alternative<Thunk>(entry) == deferred) all.emplace_back(key, std::nullopt);
            }
        }
        for (auto& [key, value] : all)
            value = get(key);
        return all;
    }

private:
    std::map<Key, Entry> entries_;
};

}  // namespace bvkit
