/// The library's odds and ends: the random seed, debug dumps, enumeration keys, time stamps and file copies.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/core/Files.hpp"

namespace engine {
class Log;
class Runtime;
}  // namespace engine

namespace bvkit {

/// Without a seed, one is made from the wall clock.
void setRandomSeed(engine::Runtime& runtime, std::optional<std::uint64_t> seed = {});

/// Texts in double quotes, null as "nil", records and lists as "table".
std::string injectiveToString(const Json& value);

struct PrintTableOptions {
    std::optional<int> maxDepth;
    std::set<std::string, std::less<>> skipKeys;
    /// Records and lists, inside the printed one, that are not expanded.
    std::set<const Json*> skipValues;
    int indentSize = 4;
    std::optional<std::string> customIndent;
    // For nodes: whether to list a group's children, and whether to leave out everything else.
    bool printChildren = false;
    bool dontPrintNonChildren = false;
};

void printTable(const engine::Log& log, const Json& value, const PrintTableOptions& options = {});
/// A node with its place and size.
void printTable(const engine::Log& log, const engine::Node& node, const PrintTableOptions& options = {});

/// Hands out enumeration keys: their own names in debug builds, and 1, 2, 3 within each group otherwise.
class KeyMaker {
public:
    using Key = std::variant<int, std::string>;

    explicit KeyMaker(bool debug) : debug_(debug) {}

    Key newKeyGroup(std::string name) { return debug_ ? Key(std::move(name)) : Key(++groups_); }
    Key newKey(std::string name, const Key& group = 0) { return debug_ ? Key(std::move(name)) : Key(++keys_[group]); }

private:
    bool debug_;
    int groups_ = 0;
    std::map<Key, int> keys_;
};

/// 10,000 for an empty list.
double minElement(std::span<const double> numbers);

/// Seconds since the epoch of a text that holds "2026-06-01T12:00:00+02:00" or the like.
std::optional<double> makeTimeStamp(const std::string& text);

/// Copies of the shape records, each with that `filter`.
template <typename Filter, typename Shape>
std::vector<Shape> setCollisionFilterForShapes(const Filter& filter, std::vector<Shape> shapes) {
    for (Shape& shape : shapes)
        shape.filter = filter;
    return shapes;
}

bool doesFileExist(const engine::Files& files, std::string_view name, engine::Directory directory);

enum class CopyResult { NoSource, Failed, KeptExisting, Copied };

/// The destination is replaced whole or not at all.
CopyResult copyFile(engine::Runtime& runtime, std::string_view source, engine::Directory sourceDirectory,
                    std::string_view destination, engine::Directory destinationDirectory, bool overwrite = false);

}  // namespace bvkit
