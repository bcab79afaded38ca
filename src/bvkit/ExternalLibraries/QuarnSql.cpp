#include "bvkit/ExternalLibraries/QuarnSql.hpp"

#include <fmt/format.h>

#include "bvkit/ExternalLibraries/TableExtra.hpp"
#include "engine/core/Numbers.hpp"

namespace bvkit::quarn {
namespace {

extra::TextRecord quoteValues(const Columns& columns) {
    extra::TextRecord record;
    for (const auto& [name, value] : columns) {
        record[name] = quote(value);
    }
    return record;
}

std::string clause(std::string_view opening, std::string_view text) {
    return text.empty() ? std::string() : std::string(opening).append(text);
}

}  // namespace

std::string quote(const Term& value, char quoteCharacter, std::string_view substitute) {
    if (std::holds_alternative<std::monostate>(value)) return "NULL";
    if (const auto* expression = std::get_if<Expression>(&value)) return expression->sql;
    const auto* number = std::get_if<double>(&value);
    const std::string text = number ? engine::toText(*number) : std::get<std::string>(value);
    return quoteCharacter + escape(text, {&quoteCharacter, 1}, substitute) + quoteCharacter;
}

std::string escape(std::string_view text, std::string_view characters, std::string_view substitute) {
    std::string escaped;
    for (const char character : text) {
        if (characters.find(character) != std::string_view::npos) escaped += substitute;
        escaped += character;
    }
    return escaped;
}

std::string AND(const Columns& columns) {
    return extra::fullconcat(quoteValues(columns), "=", " AND ");
}

std::string select(std::string_view columns, std::string_view table, std::string_view condition,
                   std::string_view extraText) {
    return fmt::format("select {}{}{}{}", columns, clause(" from ", table), clause(" where ", condition),
                       clause(" ", extraText));
}

Expression subselect(std::string_view columns, std::string_view table, std::string_view condition,
                     std::string_view extraText) {
    return {"(" + select(columns, table, condition, extraText) + ")"};
}

std::string insert(std::string_view table, const Columns& columns) {
    if (columns.empty()) return fmt::format("insert into {} default values", table);
    const auto [names, values] =
        extra::twostr(quoteValues(columns), ",", ",", [](const std::string& name) { return quote(name); });
    return fmt::format("insert into {} ({}) values ({})", table, names, values);
}

std::string update(std::string_view table, const Columns& columns, std::string_view condition) {
    return fmt::format("update {} set {}{}", table, extra::fullconcat(quoteValues(columns)),
                       clause(" where ", condition));
}

std::string deleteRows(std::string_view table, std::string_view condition) {
    return fmt::format("delete from {}{}", table, clause(" where ", condition));
}

}  // namespace bvkit::quarn
