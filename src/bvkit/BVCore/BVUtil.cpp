/*
 * Gathers independent helpers around the engine's log, random source and files. A debug dump turns
 * a JSON value, or a node first described as one, into text pieces and logs them in chunks. Time
 * stamps are found by trying to parse at each digit of a text. File copies report their outcome as
 * a CopyResult and log the reason when reading or writing fails.
 */
#include "bvkit/BVCore/BVUtil.hpp"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/Runtime.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {
namespace {

// The constructor builds the whole dump and print only joins it. The options are kept by
// reference, so they must outlive the object.
class TableDump {
public:
    TableDump(const Json& value, const PrintTableOptions& options)
        : options_(options), unit_(options.customIndent.value_or(std::string(std::max(options.indentSize, 0), ' '))) {
        if (value.is_structured()) {
            pieces_.push_back(unit_ + injectiveToString(value) + " {\n");
            writeContents(value, unit_ + unit_, 1);
            pieces_.push_back(unit_ + "}");
        } else if (!stopsAt(1, unit_)) {
            pieces_.push_back(unit_ + injectiveToString(value));
        }
    }

    void print(const engine::Log& log) const {
        constexpr std::size_t kPiecesPerMessage = 7000;
        // Breaks fall between pieces, so a line of the dump is not cut in two.
        for (std::size_t first = 0; first < pieces_.size(); first += kPiecesPerMessage) {
            const auto chunk = std::span(pieces_).subspan(first, std::min(kPiecesPerMessage, pieces_.size() - first));
            log.print(fmt::format("printTable call{} :\n{}", first == 0 ? "" : " (cont.)", fmt::join(chunk, "")));
        }
    }

private:
    // With maxDepth 1 the entries of the printed value appear, while a table among them opens,
    // holds only this note from depth 2, and closes.
    bool stopsAt(int depth, const std::string& indent) {
        if (!options_.maxDepth || depth <= *options_.maxDepth) return false;
        pieces_.push_back(indent + "(max depth limit reached)\n");
        return true;
    }

    void writeContents(const Json& table, const std::string& indent, int depth) {
        if (stopsAt(depth, indent)) return;
        for (int position = 0; const auto& entry : table.items()) {
            const Json& value = entry.value();
            // A list's first entry prints as [1]; a member name is a text and prints in quotes, as
            // ["name"].
            const Json key = table.is_object() ? Json(entry.key()) : Json(++position);
            const std::string head = fmt::format("{}[{}] = ", indent, injectiveToString(key));
            if (table.is_object() && options_.skipKeys.contains(entry.key())) {
                pieces_.push_back(head + "(skipped),\n");
            } else if (!value.is_structured()) {
                pieces_.push_back(head + injectiveToString(value) + ",\n");
            } else if (options_.skipValues.contains(&value)) {
                // Matched by address, so an equal value elsewhere is still expanded.
                pieces_.push_back(head + injectiveToString(value) + " { (skipped) },\n");
            } else {
                pieces_.push_back(head + injectiveToString(value) + " {\n");
                writeContents(value, indent + unit_, depth + 1);
                pieces_.push_back(indent + "},\n");
            }
        }
    }

    const PrintTableOptions& options_;
    std::string unit_;
    std::vector<std::string> pieces_;
};

// The children member appears with the first child, so an empty group has none. Each child is
// described with the same options, down the whole tree.
Json describe(const engine::Node& node, const PrintTableOptions& options) {
    Json record = Json::object();
    if (!options.dontPrintNonChildren) {
        record = {{"x", node.x()}, {"y", node.y()}, {"width", node.width()}, {"height", node.height()}};
    }
    if (const engine::Group* group = node.asGroup(); group && options.printChildren) {
        for (const auto& child : group->children())
            record["children"].push_back(describe(*child, options));
    }
    return record;
}

// Reads a stamp that begins exactly at `text`. The eight conversions must all succeed before
// `length` is used, because only then is it known to be set; the second scan starts there for the
// offset's minutes, with or without a colon.
std::optional<double> timeStampAt(const char* text) {
    engine::CalendarTime time;
    double seconds = 0;
    char zone = 0;
    int hours = 0, minutes = 0, length = 0;
    // NOLINTBEGIN(cert-err34-c): every field has a width that fits its variable.
    if (std::sscanf(text, "%6d-%2d-%2d%*1[A-Za-z]%2d:%2d:%12lf%c%2d%n", &time.year, &time.month, &time.day, &time.hour,
                    &time.minute, &seconds, &zone, &hours, &length) != 8 ||
        std::sscanf(text + length + (text[length] == ':' ? 1 : 0), "%2d", &minutes) != 1) {
        return std::nullopt;
    }
    // NOLINTEND(cert-err34-c)
    if (zone != 'Z' && !std::ispunct(static_cast<unsigned char>(zone))) return std::nullopt;
    const int sign = zone == '+' ? 1 : zone == '-' ? -1 : 0;
    // The offset is taken away to reach UTC: 12:00:00+02:00 loses 7200 seconds and becomes
    // 10:00:00. Fractions of a second are dropped.
    return engine::fromUtc(time) + std::floor(seconds) - sign * (hours * 3600 + minutes * 60);
}

// Serves only to word copyFile's error message. It checks write access to the parent directory,
// not to the file itself.
bool mayCreate(const engine::Files& files, std::string_view name, engine::Directory directory) {
    if (directory == engine::Directory::Resources) return false;
    try {
        return ::access(files.path(name, directory).parent_path().c_str(), W_OK) == 0;
    } catch (const engine::Error&) {
        return false;
    }
}

}  // namespace

void setRandomSeed(engine::Runtime& runtime, std::optional<std::uint64_t> seed) {
    if (!seed) {
        // The digits that change fastest come first.
        std::string digits = fmt::format("{:.0f}", std::floor(std::abs(Milliseconds(runtime.clock().wall()).count())));
        std::ranges::reverse(digits);
        // A clock at 1234567890123 ms reverses to 3210987654321 and gives the seed 3210987654. Ten
        // digits always fit in 64 bits.
        seed = std::stoull(digits.substr(0, 10));
    }
    runtime.random().seed(*seed);
    // These draws are part of what a given seed yields: another number of them would shift every
    // later result.
    for (int draw = 0; draw < 5; ++draw)
        runtime.random().uniform();
}

// The quotes keep the text "5" apart from the number 5, and the text "nil" apart from null.
std::string injectiveToString(const Json& value) {
    if (value.is_string()) return '"' + value.get<std::string>() + '"';
    if (value.is_number()) return engine::toText(value.get<double>());
    if (value.is_structured()) return "table";
    return value.is_null() ? "nil" : value.dump();
}

void printTable(const engine::Log& log, const Json& value, const PrintTableOptions& options) {
    TableDump(value, options).print(log);
}

void printTable(const engine::Log& log, const engine::Node& node, const PrintTableOptions& options) {
    printTable(log, describe(node, options), options);
}

double minElement(std::span<const double> numbers) {
    // std::ranges::min must not be given an empty range, hence the fixed answer.
    return numbers.empty() ? 10000 : std::ranges::min(numbers);
}

// The earliest digit at which a whole stamp can be read wins. In "7 2026-06-01T12:00:00+02:00" the
// 7 fails for want of a hyphen, and the search goes on to the year.
std::optional<double> makeTimeStamp(const std::string& text) {
    for (std::size_t start = 0; start < text.size(); ++start) {
        if (!std::isdigit(static_cast<unsigned char>(text[start]))) continue;
        if (const auto stamp = timeStampAt(text.c_str() + start)) return stamp;
    }
    return std::nullopt;
}

bool doesFileExist(const engine::Files& files, std::string_view name, engine::Directory directory) {
    return files.exists(name, directory);
}

CopyResult copyFile(engine::Runtime& runtime, std::string_view source, engine::Directory sourceDirectory,
                    std::string_view destination, engine::Directory destinationDirectory, bool overwrite) {
    const engine::Files& files = runtime.files();
    // A missing source is reported even when the destination exists, and a kept destination costs
    // no reading.
    if (!files.exists(source, sourceDirectory)) return CopyResult::NoSource;
    if (!overwrite && files.exists(destination, destinationDirectory)) return CopyResult::KeptExisting;
    const auto contents = files.read(source, sourceDirectory);
    if (!contents) {
        runtime.log().print("read error!");
        return CopyResult::Failed;
    }
    try {
        files.write(destination, destinationDirectory, *contents);
        return CopyResult::Copied;
    } catch (const engine::Error& error) {
        // The write has already failed; this only decides which step the message names.
        const bool opens = mayCreate(files, destination, destinationDirectory);
        runtime.log().print(fmt::format("{} error! {}", opens ? "write" : "writeFileName open", error.what()));
        return CopyResult::Failed;
    }
}

}  // namespace bvkit
