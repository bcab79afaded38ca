/*
 * Turns a step into the data of its display. The type put into the variant, balloon, label or
 * arrow, decides what will be shown, and nothing is drawn here. Places are worked out anew on each
 * call from the screen's edges and the HUD, so they hold for the moment when the step begins. A
 * place that is not known until later is left to a page's action.
 */
#include "game/Screens/ContentTutorial/TutorialParamsForState.hpp"

#include "game/Screens/ContentTutorial/GuidedHud.hpp"
#include "game/Screens/ContentTutorial/TutorialBalloon.hpp"

namespace game {
namespace {

using Pages = std::vector<BalloonPage>;

/// Where the arrows point.
struct Targets {
    // Each entry is a tip and a clockwise angle from pointing up. The places inside shops mix a
    // share of the screen's width with fixed distances: on a screen 320 wide that starts at 0,
    // firstUpgrade has x = 160 + 32 - 45 = 147, and firstVan has x = 160 + 96 - 50 = 206.
    Targets(const bvkit::BVScreenDimensions& screen, const GuidedHud& hud)
        : hudGuests{{screen.centerX - 20, screen.screenTop + 28}, 45},
          hudGuestsPerSecond{{screen.centerX - 53, screen.screenTop + 47}, 0},
          rhythmTarget{{screen.screenLeft + 31, screen.screenBottom - 75}, -150},
          partyUpgradesButton{hud.partyStuffButtonCenter() - Point{0, 10}, -180},
          firstUpgrade{{screen.centerX + 0.1 * screen.screenWidth - 45, screen.screenTop + 172}, 75},
          firstVan{{screen.centerX + 0.3 * screen.screenWidth - 50, screen.screenTop + 155}, 60},
          closeButton{{screen.screenRight - 40, screen.screenTop + 75}, 90},
          timeTravelButton{{hud.timeTravelButtonBounds().center().x, hud.timeTravelButtonBounds().yMax}, 0} {}

    // Points up and to the right.
    ArrowParams hudGuests;
    ArrowParams hudGuestsPerSecond;
    // Points down and a little to the left, towards the bottom left corner.
    ArrowParams rhythmTarget;
    // Points straight down, with its tip 10 above the button's centre.
    ArrowParams partyUpgradesButton;
    ArrowParams firstUpgrade;
    ArrowParams firstVan;
    // Points right, and ends 40 before the screen's edge.
    ArrowParams closeButton;
    // Points up at the middle of the button's lower edge.
    ArrowParams timeTravelButton;
};

// Pages keep only views of their labels, so these must be literals or other text that outlives the
// balloon.
Pages welcome(const Targets& at) {
    return {{"Hey, you made it! Welcome to the greatest party of all time."},
            {"Well, almost. See that number? That's everyone who came.", at.hudGuests},
            {"Don't panic. I have a house, a plan and far too many snacks."},
            {"All we need is a beat. This party starts right now!"},
            {"See that speaker? Little circles are going to slide right over it.", at.rhythmTarget},
            {"Tap anywhere just as a circle covers it, and in come the guests!"}};
}

Pages praise() {
    return {{"Look at you go! Are you secretly a drummer?"},
            {"Keep the beat and your multiplier climbs higher and higher."},
            {"A higher multiplier brings guests in faster. They love a steady groove."},
            {"Wild tapping won't raise it. Trust me, I tried with both elbows."},
            {"Now this place needs some sparkle. Let's go and buy Party Stuff!"}};
}

// The arrow is on the first page, so it slides in when the balloon opens.
Pages farewell(const Targets& at) {
    return {{"Ooh, shiny! Now guests show up every second, all by themselves.", at.hudGuestsPerSecond},
            {"That's my whole plan, really. Three easy steps. One: tap to the rhythm."},
            {"Two: buy upgrades. The sillier, the better."},
            {"Three: grow this party until they can see it from space."},
            {"You're a natural. If you need me, I'll be guarding the snacks!"}};
}

// The last page asks for a purchase, and the step that follows its dismissal points at the row to
// buy.
Pages soundLesson() {
    return {{"Ah, my favorite shop! Sound upgrades bring more guests with every tap."},
            {"Each one adds a new sound to the music, too. The neighbors will be thrilled."},
            {"Go on, buy the first one. It's not old, it's vintage!"}};
}

Pages vanLesson() {
    return {{"Even legends need sleep. The Party Van picks up guests while you're away."},
            {"Each new van keeps collecting for longer. The driver never gets tired."},
            {"Buy the first one! I call the front seat."}};
}

// The page that adds the Relics button comes after the one that points at the time travel button,
// whose place was measured when the step began.
Pages timeMachineLesson(const Targets& at, const CurrentHud& hud) {
    // An action is needed because the button, and with it the arrow's place, does not exist until
    // this page is shown. The HUD getter is copied, since the page outlives this call. The tip
    // ends 24 to the left of and 24 above the centre, pointing down and to the right.
    const auto addRelicsButton = [hud](TutorialBalloon& balloon) {
        balloon.addArrow({hud().addRelicsButton() - Point{24, 24}, 135});
    };
    return {{"Is that a Time Machine? I only asked for more ice!"},
            {"You know what this means? We can go back to when the party began."},
            {"The guests, the Party Stuff and the sounds stay behind in the future..."},
            {"...but all that fun gets squeezed into shiny time tokens!"},
            {"When you feel ready, this button starts the trip. No rush. We have time.", at.timeTravelButton},
            {"And what are time tokens good for? I'm so glad I asked."},
            {.label = "They buy Party Relics! Here, I made you a button.", .action = addRelicsButton},
            {"Relics are yours forever, and make every new party easier to grow."},
            {"That's all. See you earlier!"}};
}

Pages timeTravelLesson(const Targets& at) {
    return {{"Whoa, it worked! And my snacks are all back in the bag."},
            {"Fewer guests? Don't worry. Most of them just haven't been invited yet.", at.hudGuests},
            {"We kept our diamonds and vans, and we have time tokens to spend."},
            {"Back to work! Let's throw the greatest party of all time. Again."}};
}

}  // namespace

TutorialParams tutorialParamsForState(TutorialStep step, const bvkit::BVScreenDimensions& screen,
                                      const CurrentHud& hud) {
    // Asks for the HUD on every call, even for steps without arrows, so one must be set by then.
    const Targets at(screen, hud());
    // The guide always stands near the bottom right corner, and therefore walks in from the right.
    const auto balloon = [&screen](Pages pages) {
        return BalloonParams{std::move(pages), {screen.screenRight - 50, screen.screenBottom - 120}};
    };
    using enum TutorialStep;
    switch (step) {
        case Welcome: return balloon(welcome(at));
        case KeepTheBeat: return LabelParams{"Tap when the circles overlap!", screen.center()};
        case Praise: return balloon(praise());
        case OpenPartyShop: return at.partyUpgradesButton;
        case Farewell: return balloon(farewell(at));
        case SoundLesson: return balloon(soundLesson());
        case VanLesson: return balloon(vanLesson());
        case TimeMachineLesson: return balloon(timeMachineLesson(at, hud));
        case TimeTravelLesson: return balloon(timeTravelLesson(at));
        // Both shops show their first row in the same place, so they share an arrow.
        case BuyPartyStuff:
        case BuySound: return at.firstUpgrade;
        case BuyVan: return at.firstVan;
        case ClosePartyShop:
        case CloseSoundShop:
        case CloseVanShop: return at.closeButton;
        case Initial:
        case Idle:
        case Final: break;
    }
    // Reached by Initial, Idle and Final. The switch has no default, which lets a compiler warn
    // when a new step is not handled.
    throw engine::Error("This step of the tutorial shows nothing.");
}

}  // namespace game
