/*
 * Keeps listeners in a tree with one node per crumb, and delivers a signal by walking down from
 * the root along its crumbs, calling the listeners of each node it reaches. Parents own their
 * children, while links to parents and subscriptions are weak, so a subscription that outlives the
 * tree does nothing. Listeners may subscribe and unsubscribe during a delivery, so the walk holds
 * the node and entry in use.
 */
#include "bvkit/BVCore/BVNotification.hpp"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "engine/core/Error.hpp"

namespace bvkit {

struct BVNotification::Entry {
    /// Null for a listener that takes no payload.
    const std::type_info* payload;
    ErasedListener listener;
    /// Called in place of the listener for a payload that it does not take; such a payload is an error without it.
    std::function<void()> otherPayload;
    // Counts up from 1 within its node and is not used twice there, so it still identifies the
    // entry after a removal has moved it.
    long long serial;
};

struct BVNotification::Node {
    std::weak_ptr<Node> parent;
    std::vector<std::shared_ptr<Entry>> entries;
    std::map<std::string, std::shared_ptr<Node>, std::less<>> children;
    long long lastSerial = 0;

    void remove(long long serial);
    void prune();
    void visit(std::string_view crumb, const std::type_info& payload, const void* arguments);
};

// Fills the gap with the last entry instead of shifting the rest: removing 2 from 1, 2, 3, 4
// leaves 1, 4, 3.
void BVNotification::Node::remove(long long serial) {
    const auto found = std::ranges::find(entries, serial, &Entry::serial);
    if (found == entries.end()) return;
    // Held until the list is whole again: what the listener owns may end other subscriptions as it goes.
    const std::shared_ptr<Entry> removed = std::exchange(*found, entries.back());
    entries.pop_back();
    prune();
}

// Takes a node without entries and children out of its parent, then tries the parent; the root has
// no parent and stays.
void BVNotification::Node::prune() {
    const auto above = parent.lock();
    if (!above || !entries.empty() || !children.empty()) return;
    // Matched by identity, not by name: after `deregisterAll` a new node may stand under the same
    // name and must remain.
    std::erase_if(above->children, [this](const auto& child) { return child.second.get() == this; });
    above->prune();
}

void BVNotification::Node::visit(std::string_view crumb, const std::type_info& payload, const void* arguments) {
    const long long newestAtStart = lastSerial;
    std::vector<long long> called;
    // Any call may change `entries`, so bounds and serials are checked at every step. With 1, 2,
    // 3, if listener 3 removes 1, the list becomes 3, 2; listener 2 runs next, and 3, met again in
    // the first place, is skipped through `called`.
    for (std::size_t position = entries.size(); position-- > 0;) {
        if (position >= entries.size()) continue;
        const std::shared_ptr<Entry> entry = entries[position];
        if (entry->serial > newestAtStart || std::ranges::count(called, entry->serial) > 0) continue;
        called.push_back(entry->serial);
        // The listener casts the untyped pointer back to its own tuple type, which is valid only
        // when the types match.
        if (entry->payload && *entry->payload != payload) {
            if (entry->otherPayload) {
                entry->otherPayload();
                continue;
            }
            throw engine::Error(
                fmt::format("BVNotification :: Error :: {} was sent with another payload than a "
                            "listener takes.",
                            crumb));
        }
        entry->listener(arguments);
    }
}

BVNotification::BVNotification() : root_(std::make_shared<Node>()) {}

engine::Subscription BVNotification::add(const Crumbs& crumbs, const std::type_info* payload, ErasedListener listener,
                                         std::function<void()> otherPayload) {
    std::shared_ptr<Node> node = root_;
    for (const std::string& crumb : crumbs) {
        std::shared_ptr<Node>& child = node->children[crumb];
        if (!child) child = std::make_shared<Node>(Node{.parent = node});
        node = child;
    }
    const long long serial = ++node->lastSerial;
    node->entries.push_back(
        std::make_shared<Entry>(Entry{payload, std::move(listener), std::move(otherPayload), serial}));
    return engine::Subscription([weakNode = std::weak_ptr(node), serial] {
        if (const auto held = weakNode.lock()) held->remove(serial);
    });
}

void BVNotification::deregisterAll(std::string_view name) {
    const auto found = root_->children.find(name);
    // Extracting takes the node out of the map before its listeners are destroyed, so whatever
    // they end as they go meets a whole map.
    if (found != root_->children.end()) root_->children.extract(found);
}

void BVNotification::send(std::span<const std::string_view> crumbs, const std::type_info& payload,
                          const void* arguments) {
    std::shared_ptr<Node> node = root_;
    for (const std::string_view crumb : crumbs) {
        const auto found = node->children.find(crumb);
        if (found == node->children.end()) return;
        // Copied first, because letting go of the old node may destroy the map that `found` points
        // into.
        node = std::shared_ptr(found->second);
        node->visit(crumb, payload, arguments);
    }
}

}  // namespace bvkit
