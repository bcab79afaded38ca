/// The table store's database backend: one row of "tables.db" per record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bvkit/BVStorage/TableStore/TableBackend.hpp"
#include "bvkit/BVStorage/TableStore/TextTable.hpp"

namespace bvkit {

class BVCore;

// Records pass through as JSON values; the table beneath handles only names and texts.
class BVTableToDB final : public TableBackend {
public:
    static constexpr std::string_view kDatabaseName = "tables.db";

    explicit BVTableToDB(BVCore& core);

    /// The record, or nothing. A missing row is no error.
    std::optional<engine::Json> read(std::string_view fileName = kDefaultTableName,
                                     engine::Directory directory = engine::Directory::Documents,
                                     const std::optional<DefaultRecord>& fallback = std::nullopt);

    // Throws StoreUnreachable when the database cannot be used, so that callers do not take the
    // record for absent. Text that does not decode is reported and gives nothing.
    std::optional<engine::Json> fetch(std::string_view fileName, engine::Directory directory) override;
    // False when the database could not be used; a record that is neither object nor array is
    // refused.
    bool write(const engine::Json& record, std::string_view fileName = kDefaultTableName,
               engine::Directory directory = engine::Directory::Documents) override;
    // Takes the text as it was read, since it may not decode.
    void keep(std::string_view fileName, engine::Directory directory, const std::string& text) override;

    TextTable& database() { return database_; }

private:
    BVCore& core_;
    TextTable database_;
};

}  // namespace bvkit
