/*
 * Reduces HTML to words and links in one pass, without building a tree. read() goes from tag to
 * tag: the words before a tag join the page text or the label of the open link, and the tag then
 * sets the state for what follows. Of the character entities only the ampersand's is decoded.
 */
#include "host/StandIns/WebPage.hpp"

#include <algorithm>
#include <cctype>

#include "engine/net/Url.hpp"

namespace host {
namespace {

constexpr auto kNowhere = std::string_view::npos;
constexpr std::size_t kLongestPage = 64 * 1024;

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string withAmpersands(std::string text) {
    // Searching on from behind the new ampersand keeps text from being decoded twice: "&amp;amp;"
    // ends as "&amp;".
    for (auto at = text.find("&amp;"); at != kNowhere; at = text.find("&amp;", at + 1)) {
        text.erase(at + 1, 4);
    }
    return text;
}

/// With one blank between any two words.
void appendWords(std::string& text, std::string_view words) {
    // Starts true so that the first word is parted from what earlier calls left. A tag inside a
    // word therefore splits it.
    bool apart = true;
    for (const char c : withAmpersands(std::string(words))) {
        const bool isBlank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!isBlank && apart && !text.empty()) text += ' ';
        if (!isBlank) text += c;
        apart = isBlank;
    }
}

std::string targetOf(std::string_view tag) {
    // Lower-casing keeps the length, so the position also fits the original tag. Without an href,
    // the search for a quote starts at npos and finds nothing.
    const std::size_t name = lowerCase(tag).find("href=");
    const std::size_t open = tag.find_first_of("\"'", name);
    if (open == kNowhere) return {};
    return withAmpersands(std::string(tag.substr(open + 1, tag.find(tag[open], open + 1) - open - 1)));
}

std::string resolve(const std::string& target, const std::string& address) {
    if (!engine::parseUrl(target).scheme.empty()) return target;
    const engine::Url base = engine::parseUrl(address);
    // On a page at "/docs/a.html", "b.html" becomes "/docs/b.html", while "/b.html" replaces the
    // whole path.
    const std::string folder = target.starts_with('/') ? "" : base.path.substr(0, base.path.rfind('/')) + "/";
    return base.scheme + "://" + base.authority + folder + target;
}

}  // namespace

WebPage WebPage::read(std::string_view html, const std::string& address) {
    html = html.substr(0, kLongestPage);
    WebPage page;
    bool inLink = false;
    bool hidden = false;
    while (!html.empty()) {
        const std::size_t open = std::min(html.find('<'), html.size());
        if (!hidden) appendWords(inLink ? page.links.back().label : page.text, html.substr(0, open));
        const std::size_t close = html.find('>', open);
        // Also the normal end, when no tag is left. Words before an unfinished tag have been kept
        // by now.
        if (close == kNowhere) break;

        const std::string_view tag = html.substr(open + 1, close - open - 1);
        const std::string name = lowerCase(tag.substr(0, tag.find_first_of(" \t\r\n")));
        // The link is added before inLink turns true, so links.back() above has an entry to refer
        // to.
        if (name == "a") page.links.push_back({.url = resolve(targetOf(tag), address)});
        if (name == "a" || name == "/a") inLink = name == "a";
        if (name.ends_with("script") || name.ends_with("style")) hidden = !name.starts_with('/');
        html.remove_prefix(close + 1);
    }
    return page;
}

}  // namespace host
