/*
 * Remembers results by method name, instance and arguments. Objects are held weakly, so the cache
 * keeps none of them alive, and an entry lapses when an object it refers to is gone.
 */
#include "bvkit/ExternalLibraries/Vestra/MemoCache.hpp"

#include <algorithm>
#include <utility>

#include "bvkit/ExternalLibraries/Vestra/Instance.hpp"

namespace bvkit::vestra {

Value MemoCache::call(const std::string& name, const Method& function, Instance& self, const Arguments& arguments) {
    // `shared_from_this` requires an instance owned by a shared pointer.
    std::string key = name + "|" + Value(self.shared_from_this()).toText();
    Result result{.named = {self.weak_from_this()}};
    for (const Value& argument : arguments) {
        key += "|" + argument.toText();
        if (const auto object = argument.identity()) result.named.push_back(object);
    }
    // A result of nothing looks like a miss, so such a method runs at every call.
    if (const Result* known = entry(results_, key); known && !known->get().isNothing()) return known->get();

    Value value = function(self, arguments);
    result.table = value.table();
    result.instance = value.instance();
    // Tables and instances are held only weakly; once the callers drop one, it is computed again.
    if (!value.table() && !value.instance()) result.plain = value;
    results_[key] = std::move(result);
    sweep();
    return value;
}

Value MemoCache::Result::get() const {
    if (std::ranges::any_of(named, [](const auto& object) { return object.expired(); })) return {};
    if (!table.expired()) return table.lock();
    if (!instance.expired()) return instance.lock();
    return plain;
}

// Waiting until the cache has doubled keeps the cost of a call constant.
void MemoCache::sweep() {
    // With 10 entries after the last sweep, the next one runs at 21.
    if (results_.size() <= 2 * sizeAfterSweep_) return;
    std::erase_if(results_, [](const auto& result) { return result.second.get().isNothing(); });
    sizeAfterSweep_ = results_.size();
}

}  // namespace bvkit::vestra
