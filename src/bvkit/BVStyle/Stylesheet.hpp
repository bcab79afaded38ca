/// Style records under ids, by category. A kind of record names its category in `kCategory`.
#pragma once

#include <any>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "bvkit/BVStyle/Style.hpp"

namespace bvkit {

class Stylesheet {
public:
    Stylesheet() = default;
    /// With these categories, all empty.
    Stylesheet(std::initializer_list<std::string_view> categories);

    template <typename Record>
    Stylesheet& add(const StyleId& id, const Record& record) {
        categories_[std::string(Record::kCategory)][id.describe()] = record;
        return *this;
    }

    bool hasCategory(std::string_view category) const { return categories_.contains(category); }
    /// Null when there is none.
    template <typename Record>
    const Record* find(const StyleId& id) const {
        return std::any_cast<Record>(entry(Record::kCategory, id));
    }

private:
    const std::any* entry(std::string_view category, const StyleId& id) const;

    std::map<std::string, std::map<std::string, std::any>, std::less<>> categories_;
};

}  // namespace bvkit
