/*
 * Stores each record as one JSON file and reads it back. A write is staged under a sibling name,
 * synced, read back and decoded, and only then renamed into the record's place, so a failed
 * staging leaves the old record as it was. A read tells an absent file from one that cannot be
 * read, since only the first may be answered with a default. Files of the wrong kind or size are
 * moved aside, and text that does not decode is copied. Failures go through one reporter, which
 * staging swaps out while it tries.
 */
#include "bvkit/BVStorage/TableStore/BVTableToFile.hpp"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/TableStore/RepeatedFailure.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/FileMoves.hpp"

namespace bvkit {
namespace {

using engine::Directory;

constexpr int kWriteTries = 3;

// `stageText`, `isStaged` and `place` must agree on this name. `FileCommit.cpp` appends the same
// suffix by itself, so the two have to change together.
std::string siblingOf(std::string_view fileName) {
    return std::string(fileName).append(kNewSuffix);
}

/// While it lives, what is reported goes to `hits` instead.
class KeptReports {
public:
    // The lambda holds `hits` by reference, so the vector must outlive this object.
    KeptReports(BVTableToFile::Report& report, std::vector<std::string>& hits)
        : report_(report), kept_(std::exchange(report, [&hits](std::string hit) { hits.push_back(std::move(hit)); })) {}
    ~KeptReports() { report_ = std::move(kept_); }
    KeptReports(const KeptReports&) = delete;
    KeptReports& operator=(const KeptReports&) = delete;

private:
    // Refers to the owner's own reporter, so that reports from nested calls are diverted too.
    BVTableToFile::Report& report_;
    BVTableToFile::Report kept_;
};

}  // namespace

// The reporter holds `core` by reference, so `core` must outlive this object.
BVTableToFile::BVTableToFile(BVCore& core)
    : BVTableToFile(core.runtime.files(), [&core](std::string text) { core.errors.sendErrorHit(std::move(text)); }) {}

BVTableToFile::BVTableToFile(const engine::Files& files, Report report) : files_(files), report_(std::move(report)) {}

// The default stands in when `fetch` yields nothing: the file is absent, was set aside, or does
// not decode. When the store is unreachable no default is copied, as it would replace a record
// that may be intact.
std::optional<Json> BVTableToFile::read(std::string_view fileName, Directory directory,
                                        const std::optional<DefaultRecord>& fallback) {
    try {
        std::optional<Json> record = fetch(fileName, directory);
        return record || !fallback ? record : copyDefault(*fallback, fileName, directory);
    } catch (const StoreUnreachable&) {
        return std::nullopt;
    }
}

std::optional<Json> BVTableToFile::fetch(std::string_view fileName, Directory directory) {
    const std::optional<std::string> text = readText(fileName, directory);
    if (!text) return std::nullopt;
    std::optional<Json> record = decoded(*text, fileName);
    // The damaged file itself stays in its place. When a later write finds it there, `keep` sees
    // that its newest copy has the same text and makes no second one.
    if (!record && directory != Directory::Resources) keep(fileName, directory, *text);
    return record;
}

bool BVTableToFile::write(const Json& record, std::string_view fileName, Directory directory) {
    return stage(record, fileName, directory) && place(fileName, directory);
}

bool BVTableToFile::stage(const Json& record, std::string_view fileName, Directory directory) {
    // Only an object or an array passes; null, a number or a bare string does not.
    engine::require(record.is_structured(), "ERROR : BVTableToFile : write - table to write is nil!");
    return stageText(engine::toJsonText(record), fileName, directory);
}

bool BVTableToFile::stageText(std::string_view text, std::string_view fileName, Directory directory) {
    const std::string sibling = siblingOf(fileName);
    // What an interrupted write left there is replaced whole. So is anything else: writing into a pipe would wait for a
    // reader for ever, and into a link would write elsewhere; a folder with something in it is kept aside.
    if (!engine::makeWay(files_.calls(), files_.path(sibling, directory))) {
        report(fmt::format("'{}' is in the way.", sibling));
        return false;
    }
    // A file whose writing failed may read back whole from memory and still not be on the disk: it is not kept.
    RepeatedFailure failures;
    bool staged = false;
    for (int attempt = 0; attempt < kWriteTries && !staged; ++attempt) {
        std::vector<std::string> hits;
        {
            // Its scope must close before `failures.report` is handed `report_`; otherwise the
            // hits would be told to the vector and not to the real reporter.
            const KeptReports kept(report_, hits);
            // The read-back keeps to the limits of any read, so a text larger than
            // `kLargestReadFile` never counts as staged.
            staged = writeText(text, sibling, directory) && readBack(sibling, directory);
        }
        // Left behind, a failed sibling would make `isStaged` give true for a record that was not
        // stored.
        if (!staged) engine::removeFile(files_.calls(), files_.path(sibling, directory));
        failures.report(report_, std::move(hits), !staged);
    }
    return staged;
}

// A sibling whose kind cannot be found out counts as staged, so that completing a journal does not
// take its record for one already moved in.
bool BVTableToFile::isStaged(std::string_view fileName, Directory directory) const {
    return engine::kindOf(files_.calls(), files_.path(siblingOf(fileName), directory)) != engine::FileKind::Missing;
}

void BVTableToFile::keep(std::string_view fileName, Directory directory, const std::string& text) {
    const std::string newest = keptCopyName(fileName, 1);
    // Without this, each read of the same damaged file would add another copy of one text.
    if (files_.read(newest, directory) == text) return;
    // Frees the newest name first. If that fails, nothing is written, so the copy already there is
    // not overwritten.
    if (const std::error_code error = engine::shiftKeptCopies(files_.calls(), files_.path(fileName, directory))) {
        report(fmt::format("Failed to keep a copy of '{}': its older copies cannot make room: {}", fileName,
                           error.message()));
        return;
    }
    try {
        files_.write(newest, directory, text);
        tellSetAside();
    } catch (const engine::Error& error) {
        report(fmt::format("Failed to keep a copy of '{}': {}", fileName, error.what()));
    }
}

// Three ways out: the text, nothing for an absent file, or a throw for an unreadable one. The
// cases that break go on to be moved aside.
std::optional<std::string> BVTableToFile::readText(std::string_view fileName, Directory directory) {
    using Problem = engine::FileContents::Problem;
    engine::FileContents contents =
        engine::readRegularFile(files_.path(fileName, directory), engine::kLargestReadFile, files_.calls());
    switch (contents.problem) {
        case Problem::None: return std::move(contents.text);
        case Problem::Missing: return std::nullopt;
        case Problem::NotAFile: report(fmt::format("File '{}' is not a regular file.", fileName)); break;
        case Problem::TooLarge:
            report(fmt::format("File '{}' is larger than {} bytes.", fileName, engine::kLargestReadFile));
            break;
        case Problem::Unreadable:
            // Taken as absent, the record would be written over with a fresh one.
            report(fmt::format("Failed to read '{}'.", fileName), contents.cause);
            throw StoreUnreachable();
    }
    if (directory != Directory::Resources) moveAside(fileName, directory);
    return std::nullopt;
}

// An unreadable sibling is just a failed try here, already reported by `readText`; the exception
// must not leave a write.
std::optional<Json> BVTableToFile::readBack(std::string_view fileName, Directory directory) {
    try {
        const std::optional<std::string> text = readText(fileName, directory);
        return text ? decoded(*text, fileName) : std::nullopt;
    } catch (const StoreUnreachable&) {
        return std::nullopt;
    }
}

std::optional<Json> BVTableToFile::decoded(const std::string& text, std::string_view fileName) {
    std::optional<Json> record = decodeRecord(text);
    if (!record) report(fmt::format("File '{}' is not a JSON file.", fileName));
    return record;
}

// Written means on the disk: a short write, or a sync or close that fails, may leave only part of the text there, or
// none of it, after a power cut, even though reading it back now finds it whole.
bool BVTableToFile::writeText(std::string_view text, std::string_view fileName, Directory directory) {
    engine::FileCalls& calls = files_.calls();
    const int file = calls.open(files_.path(fileName, directory), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const auto fail = [&](fmt::format_string<std::string_view&> what) {
        // Taken before formatting and reporting, which may change `errno`.
        const int code = errno;
        report(fmt::format(what, fileName), code);
    };
    if (file < 0) {
        fail("Failed to open '{}' as 'w'.");
        return false;
    }
    std::string_view rest = text;
    // A write may take only part: of 10 bytes, a first count of 4 leaves 6 for the next round. An
    // interrupted call is repeated; any other failure, or a count of 0, leaves `rest` non-empty,
    // and so the file counts as not written.
    while (!rest.empty()) {
        const ssize_t count = calls.write(file, rest.data(), rest.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        rest.remove_prefix(static_cast<std::size_t>(count));
    }
    // Without the sync, a power cut could find the file moved into place before its text reached the disk.
    bool written = rest.empty() && calls.syncData(file) == 0;
    if (!written) fail("Failed to write to file '{}'.");
    // Reached after a failed write as well, so the descriptor is not leaked.
    if (calls.close(file) != 0) {
        fail("Failed to close file '{}' after write.");
        written = false;
    }
    return written;
}

// Gives the default record even when storing it fails. It is decoded before it is staged, so a
// broken default is never put in the record's place.
std::optional<Json> BVTableToFile::copyDefault(const DefaultRecord& source, std::string_view fileName,
                                               Directory directory) {
    const auto text = readText(source.filename, source.directory.value_or(Directory::Resources));
    if (!text) return std::nullopt;
    std::optional<Json> record = decodeRecord(*text);
    if (!record) {
        report(fmt::format("Default file '{}' is not a JSON file.", source.filename));
        return record;
    }
    // Staged, as every record is: a failed write leaves the place as it was, and the default is copied again.
    if (!stageText(*text, fileName, directory) || !place(fileName, directory))
        report(fmt::format("Failed to copy the default file '{}' to '{}'.", source.filename, fileName));
    return record;
}

void BVTableToFile::keepUnreadable(std::string_view fileName, Directory directory) {
    const std::optional<std::string> text = engine::readFile(files_.path(fileName, directory), files_.calls());
    if (text && !decodeRecord(*text)) keep(fileName, directory, *text);
}

void BVTableToFile::moveAside(std::string_view fileName, Directory directory) {
    const std::filesystem::path file = files_.path(fileName, directory);
    // Listeners hear of it only once the move has succeeded.
    const std::error_code error = engine::keepAsNewestCopy(files_.calls(), file, file);
    if (error) return report(fmt::format("Failed to rename '{}'.", fileName), error.value());
    tellSetAside();
}

bool BVTableToFile::clearPlace(std::string_view fileName, Directory directory) {
    const std::filesystem::path place = files_.path(fileName, directory);
    // A folder there would refuse the file for good.
    if (isIrregular(files_.calls(), place)) {
        report(fmt::format("File '{}' is not a regular file.", fileName));
        moveAside(fileName, directory);
    }
    // Looked at afresh, since `moveAside` does not tell whether it succeeded.
    return !isIrregular(files_.calls(), place);
}

bool BVTableToFile::place(std::string_view fileName, Directory directory) {
    const std::string sibling = siblingOf(fileName);
    // The result is not needed: a folder still there makes the rename fail, which is reported.
    clearPlace(fileName, directory);
    // Has to come before the rename, which replaces the old file.
    keepUnreadable(fileName, directory);
    // The folder is not synced here; a commit does that itself with `syncNames`.
    const std::error_code error =
        engine::renameFile(files_.calls(), files_.path(sibling, directory), files_.path(fileName, directory));
    if (error) report(fmt::format("Failed to rename '{}'.", sibling), error.value());
    return !error;
}

void BVTableToFile::report(std::string_view text) {
    report_(fmt::format("BVTableToFile: {}", text));
}

// Code 2 gives "Code 2, Reason: No such file or directory"; code 0, where no cause is known, gives
// "Code -1, Reason: Unk".
void BVTableToFile::report(std::string_view text, int code) {
    const std::string reason = code != 0 ? std::generic_category().message(code) : "Unk";
    report(fmt::format("{} Code {}, Reason: {}", text, code != 0 ? code : -1, reason));
}

}  // namespace bvkit
