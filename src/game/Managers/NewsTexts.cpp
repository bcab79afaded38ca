/*
 * Picks ticker lines from one constant table by two inclusive ranges. The first braces after a
 * text bound the number of party models, the second the number of time travels, and a range that
 * is left out runs from 0 to infinity. So {3, 5} holds for 3, 4 and 5 models, {2} holds from 2
 * upwards, {0, 0} holds only before the first travel, and an empty pair skips to the second range.
 * The texts are literals, so views of them stay valid for the whole run.
 */
#include "game/Managers/NewsTexts.hpp"

namespace game {
namespace {

// A line about an attraction opens at the number of the party model that brings it.
constexpr NewsLine kLines[] = {
    {"Only came to borrow some sugar. That was Tuesday. #Fiestora"},
    {"The neighbors came over to complain. They lead the conga now."},
    {"I know nobody here and I love every one of them."},
    {"Whoever keeps tapping: don't you dare stop! #OnTheBeat"},
    {"Delivered a pizza. Stayed. Sorry, other pizzas."},
    {"Lost a shoe. Found a better one. #BestNightEver"},
    {"Said I'd leave after one more song. It's a long song."},
    {"This house is much bigger on the inside. Nobody question it."},
    {"Grandma just won the dance-off. Again. #FiestoraLegend"},
    {"Made six best friends in the bathroom line."},
    {"I have two left feet and both are having a great time."},
    {"Found the host's cat. Cancel all my plans."},
    {"A crate just floated by. Is somebody going to open that?"},

    {"Have we met? I feel like we danced here next week.", {}, {1}},
    {"New party, yet I know all the words. #DejaGroove", {}, {1}},
    {"Just ran into myself. Same outfit. Awkward.", {}, {1}},
    {"So fashionably late that I came out early. #TimeTravel", {}, {1}},
    {"My feet still hurt from tomorrow. #FiestoraForever", {}, {1}},

    {"Cozy little party. I hope it stays this way!", {3, 5}},
    {"Walked the red carpet four times. Still working on my wave.", {2}},
    {"Spilled cherry soda on the red carpet. The perfect crime.", {2}},
    {"Who am I wearing? My brother. Well, his jacket. #RedCarpet", {2}},
    {"Asked the DJ for my song. Turns out they're all my song.", {3}},
    {"It took three of us to crack that glowstick. #Teamwork", {4}},
    {"A ship just steered by our glowsticks. The crew says hi!", {4}},
    {"New high score on the arcade machine! Call me AAA.", {5}},
    {"A whole basketball team just came in. They're having a ball.", {5}},
    {"The jello has better moves than I do. #Wobble", {6}},
    {"Parking was full, so I came by parachute. #DroppingIn", {7}},
    {"The fire eaters say the salsa is too spicy.", {9}},
    {"Danced with a ghost. Lovely person, very transparent.", {9}},
    {"I'm on the big screen! So is the spinach in my teeth!", {10}},
    {"Tried to break the ice. The sculptor is being nice about it.", {12}},
    {"The aliens came in peace. And for the caviar. Mostly the caviar.", {13}},
    {"Ate a side mirror. Going back for the bumper. #CarCake", {15}},
    {"The time machine's manual says: You have already read this.", {16}},

    {"That time machine is humming along. Who'll press the button?", {16}, {0, 0}},
    {"In line for the time machine. I hear it leaves yesterday.", {16}, {0, 0}},
    {"If only we could do this night all over again. Hint, hint.", {16}, {0, 0}},
    {"The time machine is back! So that's where I left my coat.", {16}, {1}},

    {"The dinosaur toasted my marshmallow. From across the street.", {17}},
    {"Told the dino to put its hands in the air. It's doing its best.", {17}},
    {"66 million years and still the life of the party. #PyroDino", {17}},
    {"The Mecha DJ is doing the human. Everybody, join in!", {18}},
    {"When the Mecha DJ drops the bass, it leaves a crater.", {18}},
    {"Asked the Mecha DJ for heavy metal. Got a hug.", {18}},
    {"The fastest way to the kitchen has three loops. #Rollercoaster", {19}},
    {"Dancing in zero-G. I've finally stopped stepping on toes!", {20}},
    {"If you see a floating lemonade, it's mine. #ZeroG", {20}},
    {"Took the elevator to the Moon. Great view, no atmosphere.", {21}},
};

}  // namespace

// The span covers the whole table unfiltered and in its written order, and never dangles because
// the table is a constant of static lifetime.
std::span<const NewsLine> newsTexts() {
    return kLines;
}

// With 16 models and no travel, the three hints about the machine's button, queue and night fit.
// With 16 models and one travel they drop out, and the line about the coat and the five about time
// loops come in instead. The lines without ranges fit any count from 0 up, so leaving out the last
// label does not empty the list.
std::vector<std::string_view> eligibleNews(int partyModels, double recreations, std::string_view lastLabel) {
    std::vector<std::string_view> labels;
    for (const NewsLine& line : kLines) {
        // Labels are compared by their characters and not by address, so the caller may pass its
        // own copy of the last text.
        if (line.partyUpgrades.holds(partyModels) && line.recreations.holds(recreations) && line.label != lastLabel) {
            // Only a view is stored, so no text is copied.
            labels.push_back(line.label);
        }
    }
    return labels;
}

}  // namespace game
