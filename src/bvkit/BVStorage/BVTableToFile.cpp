/*
 * Stores JSON records as files. A write first stages the text in a sibling file and reads it back,
 * then renames the sibling over the record, so a readable old record stays in place until the new
 * one is known to decode. Placing therefore has to follow a successful stage. A read decodes the
 * file and can fall back on a default, which is also copied to where the record belongs.
 */
#include "bvkit/BVStorage/BVTableToFile.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/core/Error.hpp"

namespace bvkit {
namespace {

using engine::Directory;

constexpr int kWriteTries = 3;
constexpr std::size_t kReadChunk = 8192;

std::string siblingOf(std::string_view fileName) {
    return std::string(fileName).append(kNewSuffix);
}

}  // namespace

// The fallback serves both a file that cannot be opened and one whose text does not decode.
// Without one, either case gives nothing.
std::optional<Json> BVTableToFile::read(std::string_view fileName, Directory directory,
                                        const std::optional<DefaultRecord>& fallback) {
    std::optional<Json> record = fetch(fileName, directory);
    return record || !fallback ? record : copyDefault(*fallback, fileName, directory);
}

// A file that cannot be opened gives nothing and no report here, so a missing record stays quiet;
// text that does not decode is reported.
std::optional<Json> BVTableToFile::fetch(std::string_view fileName, Directory directory) {
    const std::optional<std::string> text = readText(fileName, directory);
    if (!text) return std::nullopt;
    std::optional<Json> record = decodeRecord(*text);
    if (!record) report(fmt::format("File '{}' is not a JSON file.", fileName));
    return record;
}

bool BVTableToFile::write(const Json& record, std::string_view fileName, Directory directory) {
    return stage(record, fileName, directory) && place(fileName, directory);
}

// Takes only an object or an array. Each try rewrites the sibling from its start, and counts once
// the text read back decodes as a record.
bool BVTableToFile::stage(const Json& record, std::string_view fileName, Directory directory) {
    engine::require(record.is_structured(), "ERROR : BVTableToFile : write - table to write is nil!");
    const std::string text = engine::toJsonText(record);
    const std::string sibling = siblingOf(fileName);
    for (int attempt = 0; attempt < kWriteTries; ++attempt) {
        if (!writeText(text, sibling, directory)) continue;
        if (fetch(sibling, directory)) return true;
        std::error_code ignored;
        // isStaged only asks whether the sibling exists, so one that failed its reading back must
        // not stay behind.
        std::filesystem::remove(core_.runtime.files().path(sibling, directory), ignored);
    }
    return false;
}

bool BVTableToFile::isStaged(std::string_view fileName, Directory directory) const {
    std::error_code ignored;
    return std::filesystem::exists(core_.runtime.files().path(siblingOf(fileName), directory), ignored);
}

std::optional<std::string> BVTableToFile::readText(std::string_view fileName, Directory directory) {
    std::FILE* file = std::fopen(core_.runtime.files().path(fileName, directory).c_str(), "rb");
    if (!file) return std::nullopt;
    // Starts as an empty text, not as nothing: an empty file gives an empty string, which callers
    // can tell from a failed open or read.
    std::optional<std::string> text{std::in_place};
    std::array<char, kReadChunk> chunk;
    // A file of 20000 bytes arrives as 8192, 8192 and 3616, and the next count of 0 ends the loop.
    // A read error can also give 0, hence the ferror check afterwards.
    while (const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), file)) {
        text->append(chunk.data(), count);
    }
    if (std::ferror(file)) {
        // Taken before formatting and reporting, which may change errno.
        const int code = errno;
        report(fmt::format("Failed to read '{}'.", fileName), code);
        text.reset();
    }
    // The text is already in memory, so a failed close is reported but does not discard it.
    if (std::fclose(file) != 0) {
        const int code = errno;
        report(fmt::format("Failed to close file '{}' after read.", fileName), code);
    }
    return text;
}

// A text that was cut short still counts as written; reading it back finds that out.
bool BVTableToFile::writeText(std::string_view text, std::string_view fileName, Directory directory) {
    std::FILE* file = std::fopen(core_.runtime.files().path(fileName, directory).c_str(), "wb");
    const auto fail = [&](fmt::format_string<std::string_view&> what) {
        const int code = errno;
        report(fmt::format(what, fileName), code);
    };
    if (!file) {
        fail("Failed to open '{}' as 'w'.");
        return false;
    }
    // Without the sync, a power cut could find the file moved into place before its text reached the disk.
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0 ||
        fdatasync(fileno(file)) != 0) {
        fail("Failed to write to file '{}'.");
    }
    // Also reached after a failed write, so the handle is released either way; one call can then
    // report two failures.
    if (std::fclose(file) != 0) fail("Failed to close file '{}' after write.");
    return true;
}

std::optional<Json> BVTableToFile::copyDefault(const DefaultRecord& source, std::string_view fileName,
                                               Directory directory) {
    const auto text = readText(source.filename, source.directory.value_or(Directory::Resources));
    if (!text) return std::nullopt;
    // Has to come before the write, which empties the file as it opens it.
    keepUnreadable(fileName, directory);
    // The result is not needed: the record is decoded from the text in memory, so the default is
    // returned even when its copy could not be stored.
    writeText(*text, fileName, directory);
    std::optional<Json> record = decodeRecord(*text);
    if (!record) report(fmt::format("Default file '{}' is not a JSON file.", source.filename));
    return record;
}

// Renames a regular file that does not decode, so that its bytes outlive the write that follows. A
// record that decodes stays, to be replaced. On POSIX the rename replaces an earlier file of the
// same kept name.
void BVTableToFile::keepUnreadable(std::string_view fileName, Directory directory) {
    const std::filesystem::path path = core_.runtime.files().path(fileName, directory);
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored) || decodeRecord(engine::readFile(path).value_or(""))) return;
    std::filesystem::rename(path, path.string().append(kBadSuffix), ignored);
}

bool BVTableToFile::place(std::string_view fileName, Directory directory) {
    const std::string sibling = siblingOf(fileName);
    keepUnreadable(fileName, directory);
    std::error_code error;
    // Both names lie in the same directory, and a POSIX rename swaps the entry in one step: a
    // reader finds the old record or the new one, never half of one.
    std::filesystem::rename(core_.runtime.files().path(sibling, directory),
                            core_.runtime.files().path(fileName, directory), error);
    if (error) report(fmt::format("Failed to rename '{}'.", sibling), error.value());
    return !error;
}

void BVTableToFile::report(std::string_view text) {
    core_.errors.sendErrorHit(fmt::format("BVTableToFile: {}", text));
}

// Code 0 means that no cause is known and prints "Code -1, Reason: Unk"; any other code prints
// itself with the system's message for it.
void BVTableToFile::report(std::string_view text, int code) {
    const std::string reason = code != 0 ? std::generic_category().message(code) : "Unk";
    report(fmt::format("{} Code {}, Reason: {}", text, code != 0 ? code : -1, reason));
}

}  // namespace bvkit
