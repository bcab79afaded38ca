/*
 * Turns a player's gestures in the menus into touches on the test host, and finds what to touch by
 * the texts and frames that are visible. Rows are found by climbing from a visible text to the row
 * that holds it, so a row has to be in view before it can be tapped, and `scrollTo` brings it
 * there. The gestures end with steps or waits of fixed length, except for `tapInRow`, which leaves
 * the waiting to its caller.
 */
#include "MenuPlay.hpp"

#include <filesystem>

#include "game/Screens/ContentGame/ContentGame.hpp"
#include "game/Screens/MenuFrame/MenuRow.hpp"
#include "support/JournalLines.hpp"

namespace play {
namespace {

const game::MenuRow* rowOf(const engine::Node* node) {
    for (; node; node = node->parent()) {
        if (const auto* row = dynamic_cast<const game::MenuRow*>(node)) return row;
    }
    return nullptr;
}

// The text must equal the title and lie in a row: the same words in a heading are passed over.
// Null when no such row is visible.
const game::MenuRow* rowTitled(support::TestHost& host, std::string_view title) {
    for (const host::VisibleNode& text : host.findText(title)) {
        if (text.text == title && rowOf(text.node)) return rowOf(text.node);
    }
    return nullptr;
}

}  // namespace

MenuPlay::MenuPlay(support::SavedParty party, support::TestOptions options)
    : Playthrough(std::move(options), support::saved(std::move(party))) {
    awaitGameScreen();
}

MenuPlay::MenuPlay(std::nullopt_t, support::TestOptions options) : Playthrough(std::move(options)) {
    awaitGameScreen();
}

void MenuPlay::awaitGameScreen() {
    waitUntil([this] { return game().screen() != nullptr; });
    host().wait(100ms);
    // Registered only now, so popups asked for while the game was loading are not in the list.
    popupRequests_ = core().notification.registerListener(
        game::kShowPopup, [this](const game::ContentRequest& request) { popups_.push_back(request.path()); });
}

void MenuPlay::open(Menu menu) {
    // In the order of `Menu`.
    constexpr std::string_view kButtons[] = {
        "bt_menu_partystuff", "bt_menu_tapupgrades", "bt_menu_partyvan", "bt_powerups",
        "bt_relics",          "bt_achievements",     "bt_diamond",       "bt_menu"};
    // These two have no entry in `kButtons`; they are reached through the game menu, which takes a
    // wait of its own first.
    if (menu == Menu::Settings || menu == Menu::Stats) {
        open(Menu::Game);
        host().tapText(menu == Menu::Settings ? "SETTINGS" : "STATS");
    } else {
        host().tapFrame(std::string(kButtons[static_cast<int>(menu)]) + "_notpressed");
    }
    host().wait(350ms);
}

void MenuPlay::close() {
    host().tapFrame("bt_close_notpressed");
    host().wait(300ms);
}

Lines MenuPlay::openMenus() {
    const bvkit::BVContentStack& stack = game().screen()->menuStack();
    Lines ids;
    // The stack counts from 1 at the bottom, so the last index is the amount itself.
    for (int index = 1; index <= stack.getAmountContents(); ++index) {
        ids.push_back(stack.peekContent(index)->id());
    }
    return ids;
}

void MenuPlay::scroll(double distance) {
    const engine::Point from{core().screen.screenLeft + 20, core().screen.centerY + 60};
    const engine::Point to{from.x, from.y - distance};
    host().down(from);
    host().move(to);
    host().step();
    // The finger rests in place for a frame before it lifts, so the list is let go without speed.
    host().move(to);
    host().step();
    host().up(to);
    host().step();
}

// Only scrolls forward, by at most 40 drags of 60, or 2400 in all. A row above the view is
// therefore never reached and ends in the error.
void MenuPlay::scrollTo(std::string_view title) {
    const double lowest = core().screen.screenBottom - 70;
    for (int drags = 0; drags < 40; ++drags) {
        const game::MenuRow* row = rowTitled(host(), title);
        if (row && row->localToContent().y <= lowest) return;
        scroll(60);
    }
    throw engine::Error("the list has no row " + std::string(title));
}

// A missing row is an error, while a row without the frame gives nothing; `tapInRow` turns that
// into an exception too.
std::optional<engine::Point> MenuPlay::inRow(std::string_view title, std::string_view frame) {
    const game::MenuRow* row = rowTitled(host(), title);
    engine::require(row != nullptr, "no row in view is titled " + std::string(title));
    for (const host::VisibleNode& image : host().findFrame(frame)) {
        if (rowOf(image.node) == row) return image.shown.center();
    }
    return std::nullopt;
}

void MenuPlay::tapInRow(std::string_view title, std::string_view frame) {
    host().tap(inRow(title, frame).value());
}

Lines MenuPlay::effects() {
    Lines names;
    for (const std::filesystem::path file : support::journalLines(host().journal(), "sound", {"file"})) {
        // The folder decides what counts as an effect: "General/pop.mp3" would give "pop", and a
        // file in another folder nothing.
        if (file.parent_path().filename() == "General") names.push_back(file.stem());
    }
    return names;
}

}  // namespace play
