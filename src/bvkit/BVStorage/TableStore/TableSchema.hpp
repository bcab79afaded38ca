/// The shape of a table of the store's databases, the database backend's and the metadata's: one row of a name and
/// its text for each record, and how the store's reports of a failure to read or write it begin.
#pragma once

#include <string>

namespace bvkit {

struct TableSchema {
    std::string className;
    std::string databaseName;
    std::string sql_create;
    std::string nameColumn;
    std::string textColumn;
    // How the error hits of a failed look-up and of a failed save begin.
    std::string findFailure;
    std::string saveFailure;
};

}  // namespace bvkit
