/// The table store's file backend: one JSON text file per record, written beside its place, verified and moved in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bvkit/BVStorage/TableStore/TableBackend.hpp"

namespace bvkit {

class BVCore;

class BVTableToFile final : public TableBackend {
public:
    /// What it finds wrong is told in this form.
    using Report = std::function<void(std::string)>;

    /// It holds nothing of its own, so it can be made wherever it is needed. Its failures are error hits of `core`.
    explicit BVTableToFile(BVCore& core);
    /// Tells its failures to `report`: on a thread where no error hit may be sent, say.
    BVTableToFile(const engine::Files& files, Report report);

    /// The record, or nothing. A missing file is no error; one that cannot be read is reported and yields nothing.
    std::optional<engine::Json> read(std::string_view fileName = kDefaultTableName,
                                     engine::Directory directory = engine::Directory::Documents,
                                     const std::optional<DefaultRecord>& fallback = std::nullopt);

    std::optional<engine::Json> fetch(std::string_view fileName, engine::Directory directory) override;
    bool write(const engine::Json& record, std::string_view fileName = kDefaultTableName,
               engine::Directory directory = engine::Directory::Documents) override;
    void keep(std::string_view fileName, engine::Directory directory, const std::string& text) override;

    /// Writes the record beside its place and reads it back; gives whether it is whole there. `place` moves it in.
    bool stage(const engine::Json& record, std::string_view fileName, engine::Directory directory);
    /// The same for a record's text.
    bool stageText(std::string_view text, std::string_view fileName, engine::Directory directory);
    /// Moves what is no regular file out of the record's place, reported; gives whether the place is clear for it.
    bool clearPlace(std::string_view fileName, engine::Directory directory);
    /// Moves the staged record into its place. What was there and does not decode is kept as a copy.
    bool place(std::string_view fileName, engine::Directory directory);
    bool isStaged(std::string_view fileName, engine::Directory directory) const;

    /// `then` is called whenever a file that held a record is set aside: moved out of its place, or kept as a copy
    /// since it does not decode.
    void whenSettingAside(std::function<void()> then) { settingAside_ = std::move(then); }
    void tellSetAside() const {
        if (settingAside_) settingAside_();
    }

private:
    /// The text of a regular file, or nothing when there is none. What is no regular file, or is too large, is
    /// reported and moved aside. Throws `StoreUnreachable` for a file that is there but cannot be read.
    std::optional<std::string> readText(std::string_view fileName, engine::Directory directory);
    /// A record that this backend has just written, or nothing.
    std::optional<engine::Json> readBack(std::string_view fileName, engine::Directory directory);
    std::optional<engine::Json> decoded(const std::string& text, std::string_view fileName);
    bool writeText(std::string_view text, std::string_view fileName, engine::Directory directory);
    std::optional<engine::Json> copyDefault(const DefaultRecord& source, std::string_view fileName,
                                            engine::Directory directory);
    /// Keeps a copy of the file when it does not decode, before it is written over.
    void keepUnreadable(std::string_view fileName, engine::Directory directory);
    void moveAside(std::string_view fileName, engine::Directory directory);
    void report(std::string_view text);
    /// Reports `text` with the system's error number and message.
    void report(std::string_view text, int code);

    const engine::Files& files_;
    Report report_;
    std::function<void()> settingAside_;
};

}  // namespace bvkit
