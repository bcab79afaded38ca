/// What the test browser makes of a page: its words and its links. Nothing in it is run or styled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct WebPage {
    struct Link {
        std::string label;
        /// In full.
        std::string url;
    };

    std::string text;
    std::vector<Link> links;

    /// `address` is the page's own, for its relative links.
    static WebPage read(std::string_view html, const std::string& address);
};

}  // namespace host
