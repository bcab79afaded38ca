/// Lets a callback that outlives the call find out whether its owner is still there.
#pragma once

#include <memory>
#include <utility>

namespace engine {

/// A member of the owner. Works from inside the owner's constructor, however the owner is held.
class Lifetime {
public:
    using Watch = std::weak_ptr<const void>;

    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    /// Expires with the owner, or at `end`.
    Watch watch() const {
        if (!token_) token_ = std::make_shared<char>();
        return token_;
    }

    /// Expires the watches and guards handed out so far; later ones are fresh.
    void end() { token_.reset(); }

    /// `callback`, made to do nothing once the owner is gone: `http.get(url, lifetime_.guard([this](auto r) {...}))`.
    template <typename Callback>
    auto guard(Callback callback) const {
        return [watch = watch(), callback = std::move(callback)](auto&&... arguments) {
            if (!watch.expired()) callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

private:
    mutable std::shared_ptr<const void> token_;
};

}  // namespace engine
