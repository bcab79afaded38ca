/*
 * Renders a value depth-first as nested text. `render` handles one value and `entries` the
 * contents of a table or instance, and they call each other, passing down the path and the
 * indentation. The paths seen so far are shared through one `Renderer` for each dump.
 */
#include "bvkit/ExternalLibraries/Vestra/Dump.hpp"

#include <map>

#include <fmt/format.h>

#include "bvkit/ExternalLibraries/Vestra/Instance.hpp"

namespace bvkit::vestra {
namespace {

class Renderer {
public:
    // `indent` is that of the line the value begins on, so the closing brace lines up with it
    // while entries go two spaces deeper.
    std::string render(const Value& value, const std::string& path, const std::string& indent) {
        if (value.text()) return fmt::format("{:?}", *value.text());
        if (!value.table() && !value.instance()) return value.toText();
        // The path is recorded before the contents are rendered, which ends cycles: if `obj.next`
        // is `obj` itself, it shows as `obj`.
        const auto [first, isNew] = paths_.try_emplace(value.identity().get(), path);
        if (!isNew) return first->second;

        const std::string body = entries(value, path, indent + "  ");
        const std::string opening = value.instance() ? fmt::format("{} {{", value.type()) : "{";
        return body.empty() ? opening + "}" : opening + "\n" + body + indent + "}";
    }

private:
    std::string entries(const Value& owner, const std::string& path, const std::string& indent) {
        std::string lines;
        const auto add = [&](const std::string& label, const std::string& step, const Value& value) {
            lines += fmt::format("{}{} = {},\n", indent, label, render(value, path + step, indent));
        };
        if (const InstancePtr instance = owner.instance()) {
            // Reading the stored values directly keeps a dump from computing lazy attributes.
            for (const auto& [name, value] : instance->values()) {
                add(name, "." + name, value);
            }
            return lines;
        }
        const TablePtr table = owner.table();
        int position = 0;
        for (const Value& element : table->list) {
            // Positions count from 1, so the first element's path is `obj[1]`.
            const std::string key = fmt::format("[{}]", ++position);
            add(key, key, element);
        }
        for (const auto& [name, value] : table->fields) {
            const std::string key = fmt::format("[{:?}]", name);
            add(key, key, value);
        }
        return lines;
    }

    std::map<const void*, std::string> paths_;
};

}  // namespace

std::string dump(const Value& value, const std::string& label) {
    return label + " = " + Renderer().render(value, label, "");
}

}  // namespace bvkit::vestra
