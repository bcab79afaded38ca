/// The texts of SQL statements and the quoting of values. An empty table, condition or extra text is left out.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace bvkit::quarn {

/// SQL that goes into a statement as it stands, such as a subselect or a parameter mark.
struct Expression {
    std::string sql;
};

/// NULL, a number, a text or an expression. Only an expression escapes quoting.
using Term = std::variant<std::monostate, double, std::string, Expression>;
using Columns = std::map<std::string, Term>;

std::string quote(const Term& value, char quoteCharacter = '\'', std::string_view substitute = "'");

/// `text` with `substitute` put before each of `characters`.
std::string escape(std::string_view text, std::string_view characters = " \t\n\v\f\r",
                   std::string_view substitute = "'");

/// The condition that every column equals its value.
std::string AND(const Columns& columns);

std::string select(std::string_view columns, std::string_view table = {}, std::string_view condition = {},
                   std::string_view extraText = {});
Expression subselect(std::string_view columns, std::string_view table = {}, std::string_view condition = {},
                     std::string_view extraText = {});
std::string insert(std::string_view table, const Columns& columns);
std::string update(std::string_view table, const Columns& columns, std::string_view condition = {});
std::string deleteRows(std::string_view table, std::string_view condition = {});

}  // namespace bvkit::quarn
