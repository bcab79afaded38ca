/// Bounded pools of reusable objects, kept by name. An object is a pointer or another handle that can be compared.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace bvkit {

inline constexpr std::size_t kDefaultCacheSize = 10;

template <typename Object>
class ObjectCache {
public:
    using Cleanup = std::function<void(const Object&)>;

    explicit ObjectCache(std::size_t size = kDefaultCacheSize) : size_(size) {}

    /// Gives whether the object is in the pool now: a full pool refuses it, and none is held twice.
    bool addObjectToCache(Object object) {
        if (std::ranges::find(objects_, object) != objects_.end()) return true;
        if (objects_.size() >= size_) return false;
        objects_.push_back(std::move(object));
        return true;
    }

    /// Takes out the object that was added longest ago.
    std::optional<Object> getObjectFromCache() {
        if (objects_.empty()) return std::nullopt;
        Object oldest = std::move(objects_.front());
        objects_.pop_front();
        return oldest;
    }

    /// Empties the pool, handing each object to `cleanup`, oldest first.
    void cleanupCache(const Cleanup& cleanup = {}) {
        for (const Object& object : std::exchange(objects_, {})) {
            if (cleanup) cleanup(object);
        }
    }

private:
    std::deque<Object> objects_;
    std::size_t size_;
};

/// A base class or a member. A pool that is asked for before it was added is made with the default size.
template <typename Object>
class BVCache {
public:
    using Pool = ObjectCache<Object>;
    using Cleanup = typename Pool::Cleanup;

    /// Replaces the pool that `id` had.
    Pool& addCacheForId(const std::string& id, std::size_t size = kDefaultCacheSize) {
        return caches_[id] = Pool(size);
    }
    Pool& getCacheForId(const std::string& id) { return caches_.try_emplace(id).first->second; }

    bool addObjectToCacheId(const std::string& id, Object object) {
        return getCacheForId(id).addObjectToCache(std::move(object));
    }
    std::optional<Object> getObjectFromCacheId(const std::string& id) { return getCacheForId(id).getObjectFromCache(); }

    void cleanupCacheId(const std::string& id, const Cleanup& cleanup = {}) {
        if (const auto found = caches_.find(id); found != caches_.end()) found->second.cleanupCache(cleanup);
    }
    void cleanupAllCaches(const Cleanup& cleanup = {}) {
        for (auto& [id, pool] : caches_) {
            pool.cleanupCache(cleanup);
        }
    }

private:
    std::map<std::string, Pool> caches_;
};

}  // namespace bvkit
