/*
 * Keeps products as rows of one database table and turns the rows back into structs. The
 * constructor derives the attributes of the persistent class and the SQL columns from a single
 * column list, then connects and creates the table. Credit lists are written through encode and
 * read through decode, as JSON arrays. The lookups try the products that the caller holds in
 * memory before they query the rows, and they return copies, so changing a result does not change
 * the table.
 */
#include "bvkit/BVEconomy/ProductTable.hpp"

#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVDB.hpp"

namespace bvkit {
namespace {

using vestra::Value;

// One column, described both for SQL and for the persistent class.
struct Column {
    const char* name;
    const char* sqlType;
    const char* attributeType;
    bool coerce = false;
    bool inFirstVersion = true;
};

// This order is the column order of a new table, after the id. The names are also the keys in
// insert and in firstProductOf, so a rename has to reach all three.
constexpr std::array<Column, 8> kColumns{{
    {"purchaseCredits", "CHAR", "serializable", true},
    {"extraCredits", "CHAR", "serializable", true, false},
    {"chargeCredits", "CHAR", "serializable", true},
    {"productId", "CHAR", "string"},
    {"consumable", "CHAR", "bool", true},
    {"disableAnalytics", "CHAR", "bool", true},
    {"name", "CHAR", "string"},
    {"purchaseCount", "INTEGER", "number", false, false},
}};

// The keys must stay the ones that decode reads. 5 coins become an object with the name "coins"
// and the quantity 5.
Value encode(const CreditList& credits) {
    Json list = Json::array();
    for (const auto& [name, quantity] : credits) {
        list.push_back({{"name", name}, {"quantity", quantity}});
    }
    return Value::fromJson(list);
}

/// An entry without a quantity has `defaultQuantity`; a price has none.
CreditList decode(const Json& list, std::optional<double> defaultQuantity) {
    CreditList credits;
    for (const Json& entry : list) {
        const auto name = engine::textAt(entry, "name");
        const auto quantity = engine::numberAt(entry, "quantity");
        // A nameless entry is dropped before its quantity is checked, so it cannot throw for
        // lacking one.
        if (!name) continue;
        // With a default of 1, an entry that has only a name counts as 1. In a price, which is
        // decoded without a default, the same entry throws.
        engine::require(
            quantity || defaultQuantity,
            "ERROR : BVProduct : quantityChargeCredits - no quantity found for a chargeCredit already defined");
        credits.emplace_back(*name, quantity ? *quantity : *defaultQuantity);
    }
    return credits;
}

// Only the first row counts, and no row at all gives nullopt.
std::optional<StoredProduct> firstProductOf(vestra::Rows rows) {
    const vestra::InstancePtr instance = rows.next();
    if (!instance) return std::nullopt;
    const Json row = Value(vestra::Table{.fields = instance->values()}).toJson().value();
    // A null price stays absent, meaning not sold for credits, while an empty array decodes to an
    // empty list, meaning free.
    const Json& price = engine::member(row, "chargeCredits");
    return StoredProduct{{.name = engine::textAt(row, "name").value_or(""),
                          .purchaseCredits = decode(engine::member(row, "purchaseCredits"), 1),
                          .extraCredits = decode(engine::member(row, "extraCredits"), 1),
                          .chargeCredits = price.is_null() ? std::nullopt : std::optional(decode(price, {})),
                          .consumable = engine::boolAt(row, "consumable").value_or(false),
                          .productId = engine::textAt(row, "productId"),
                          .disableAnalytics = engine::boolAt(row, "disableAnalytics").value_or(false)},
                         engine::numberAt(row, "id"),
                         engine::numberAt(row, "purchaseCount").value_or(0)};
}

}  // namespace

// rows_ is obtained from db_, so db_ has to stay declared before it in the class.
ProductTable::ProductTable(BVCore& core, Version version)
    : db_(std::make_unique<BVDB>(core)), rows_(db_->store().persistent("Product")) {
    std::string columns = "id INTEGER PRIMARY KEY";
    for (const Column& column : kColumns) {
        // Skipping here leaves out the attribute and the SQL column together, which keeps the two
        // in step.
        if (version == Version::First && !column.inFirstVersion) continue;
        rows_.has_p(column.name,
                    {.is = vestra::Access::ReadWrite, .isa = column.attributeType, .coerce = column.coerce});
        columns += fmt::format(", {} {}", column.name, column.sqlType);
    }
    rows_.establish_connection(db_->path(), &core.runtime.files().calls());
    // An existing table keeps the columns it has; this statement adds none to it.
    rows_.execute(fmt::format("CREATE TABLE IF NOT EXISTS product ({})", columns));
    exit_ = core.runtime.loop().subscribe<engine::SystemEvent>([this](const engine::SystemEvent& event) {
        if (event.type == engine::SystemEvent::Type::Exit) rows_.close_connection();
    });
}

// Defined here because unique_ptr needs the complete BVDB to delete it, and the header only
// declares that class.
ProductTable::~ProductTable() = default;

std::optional<StoredProduct> ProductTable::findByName(std::string_view name, const ProductsInMemory& inMemory) const {
    if (const auto found = inMemory.find(name); found != inMemory.end()) return found->second;
    return firstProductOf(rows_.find_by("name", std::string(name)));
}

std::optional<StoredProduct> ProductTable::findByProductId(std::string_view productId,
                                                           const ProductsInMemory& inMemory) const {
    // The map is walked in name order, so of several products with the same identifier the first
    // by name is found. A product without an identifier never matches, since an empty optional
    // equals no string.
    for (const auto& [name, product] : inMemory) {
        if (product.productId == productId) return product;
    }
    return firstProductOf(rows_.find_by("productId", std::string(productId)));
}

std::vector<std::string> ProductTable::productIds() const {
    std::vector<std::string> identifiers;
    // In SQL a comparison with NULL is not true, so this passes over rows without an identifier as
    // well as those with an empty one.
    vestra::Rows rows = rows_.find("productId <> ''");
    while (const auto row = rows.nextRow()) {
        if (const auto identifier = textIn(*row, "productId")) identifiers.push_back(*identifier);
    }
    return identifiers;
}

void ProductTable::insert(const std::vector<Product>& products) {
    // An absent price is written as an empty Value and a free one as an empty list, the difference
    // that firstProductOf relies on.
    for (const Product& product : products) {
        // Fields that this version has no column for are ignored.
        rows_.create({{"name", product.name},
                      {"purchaseCredits", encode(product.purchaseCredits)},
                      {"extraCredits", encode(product.extraCredits)},
                      {"chargeCredits", product.chargeCredits ? encode(*product.chargeCredits) : Value()},
                      {"productId", product.productId ? Value(*product.productId) : Value()},
                      {"consumable", product.consumable},
                      {"disableAnalytics", product.disableAnalytics},
                      {"purchaseCount", 0}});
    }
}

double ProductTable::countPurchase(double id) {
    const vestra::InstancePtr row = rows_.find(id).next();
    engine::require(row != nullptr, "BVProductsDB: the product's row is gone");
    const Value before = row->get("purchaseCount");
    // A row without a count starts from 0, so its first purchase gives 1; a stored 2 gives 3.
    const double count = (before.number() ? *before.number() : 0) + 1;
    row->set("purchaseCount", count);
    rows_.save(*row);
    return count;
}

}  // namespace bvkit
