#include "bake/Guests.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace bake {

namespace {

using Json = nlohmann::json;
/// A colour with its shade and its highlight, each as "#rrggbb".
using Tones = std::array<std::string, 3>;
/// The tone that takes the place of each stand-in tone.
using Dyes = std::map<std::string, std::string>;

constexpr std::size_t kToneLength = 7;

/// The parts are 32 x 38; the margin around them leaves room to lean.
constexpr auto kFigure = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="36" height="40" viewBox="-2 -1 36 40">
<g transform="rotate({} 16 19)">{}</g></svg>)svg";

/// In a single pass, so that a dye which equals another stand-in stays as it is.
std::string dyed(std::string svg, const Dyes& dyes) {
    for (auto at = svg.find('#'); at != std::string::npos; at = svg.find('#', at + 1)) {
        const auto dye = dyes.find(svg.substr(at, kToneLength));
        if (dye != dyes.end()) svg.replace(at, kToneLength, dye->second);
    }
    return svg;
}

class Wardrobe {
public:
    Wardrobe(Path file, const Json& table)
        : file_(std::move(file)), standIns_(table.at("standIns")), colors_(table.at("colors")) {}

    Drawing dress(const Json& look) const {
        std::string layers;
        for (const Json& entry : look.at("parts")) {
            layers += layer(entry, look.at("skin"));
        }
        return {fmt::format(kFigure, look.value("lean", 0.0), layers), file_};
    }

private:
    /// `entry` reads "part [main colour [trim colour]]"; the colour "skin" is the wearer's own.
    std::string layer(const std::string& entry, const std::string& skin) const {
        std::istringstream words(entry);
        std::string name;
        words >> name;
        const std::string svg = part(name);

        Dyes dyes;
        addDyes(dyes, "skin", skin);
        for (const std::string role : {"main", "trim"}) {
            if (std::string color; words >> color) {
                addDyes(dyes, role, color == "skin" ? skin : color);
            } else if (wears(svg, role)) {
                throw SourceError(file_, fmt::format("\"{}\" needs a {} colour", entry, role));
            }
        }
        return dyed(svg, dyes);
    }

    std::string part(const std::string& name) const {
        const Path file = file_.parent_path() / (name + ".svg");
        if (!exists(file)) throw SourceError(file_, fmt::format("names the unknown part \"{}\"", name));
        // Measuring parses it, which blames a broken part on its own file and not on the table.
        const Drawing drawing = Drawing::load(file);
        drawing.size();
        return drawing.svg().substr(drawing.svg().find("<svg"));
    }

    bool wears(const std::string& svg, const std::string& role) const {
        return std::ranges::any_of(standInsOf(role),
                                   [&](const std::string& tone) { return svg.find(tone) != std::string::npos; });
    }

    void addDyes(Dyes& dyes, const std::string& role, const std::string& color) const {
        if (!colors_.contains(color)) throw SourceError(file_, fmt::format("names the unknown colour \"{}\"", color));
        const Tones standIns = standInsOf(role);
        const auto tones = colors_.at(color).get<Tones>();
        for (std::size_t i = 0; i < tones.size(); ++i) {
            dyes[standIns[i]] = tones[i];
        }
    }

    Tones standInsOf(const std::string& role) const { return standIns_.at(role).get<Tones>(); }

    Path file_;
    const Json& standIns_;
    const Json& colors_;
};

}  // namespace

std::vector<Frame> guestFrames(const Path& table) {
    try {
        const Json content = Json::parse(readFile(table));
        const Wardrobe wardrobe(table, content);
        std::vector<Frame> frames;
        for (const auto& [name, look] : content.at("looks").items()) {
            frames.push_back({name, wardrobe.dress(look)});
        }
        return frames;
    } catch (const Json::exception& error) {
        throw SourceError(table, error.what());
    }
}

}  // namespace bake
