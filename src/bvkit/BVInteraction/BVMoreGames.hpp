/// Shows the maker's other games: an ad network's screen when there is one, otherwise a web page over the whole game.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "bvkit/BVAds/AdSignals.hpp"
#include "bvkit/BVContents/Presentation.hpp"
#include "bvkit/BVInteraction/BVMoreGamesConfig.hpp"

namespace engine {
struct WebRequest;
}

namespace bvkit {

class BVAds;
class BVAnalytics;

inline constexpr Signal<> kMoreGamesOpenedNotification{"kMoreGamesOpenedNotification"};

class BVMoreGames {
public:
    BVMoreGames(const Presentation& ui, BVAnalytics& analytics, BVAds& ads, std::optional<BVMoreGamesConfig> config);
    ~BVMoreGames();

    /// `url` replaces the configured page.
    void open(const std::optional<std::string>& url = {});

private:
    struct Panel;

    void showPanel(const std::string& url);
    void close();
    /// Gives whether to load it.
    bool handleRequest(const engine::WebRequest& request);
    /// The address that opens a store on what `url` links to.
    std::optional<std::string> storeAddress(const std::string& url) const;

    Presentation ui_;
    BVAnalytics& analytics_;
    BVAds& ads_;
    BVMoreGamesConfig config_;
    /// Null while closed.
    std::unique_ptr<Panel> panel_;
};

}  // namespace bvkit
