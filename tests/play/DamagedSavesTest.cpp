// Whatever happens to one saved record, or to the disk, the game starts, plays, says so and keeps the other records.
// With FIESTORA_SOAK set, every member of every record is damaged in turn.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "MenuPlay.hpp"
#include "bvkit/BVInteraction/BVInteractionUsageData.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDB.hpp"
#include "engine/core/Files.hpp"
#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "support/FaultyCalls.hpp"
#include "support/FileSizeLimit.hpp"
#include "support/JournalLines.hpp"
#include "support/Saves.hpp"
#include "support/Tapping.hpp"
#include "support/TutorialPlayer.hpp"

namespace play {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using host::Profile;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The text of each record, by its name.
using Records = std::map<std::string, std::string>;
using support::FileCall;

// The journal tests plant a file of this name among the saves, and its absence after a launch
// shows that the launch has finished with it.
const std::string kJournal = "BVTableToDiskJournal.json";
// The 100 diamonds differ from the 150 that a test puts into the waiting replacement, so the
// balance alone tells which of the two records was loaded.
const support::SavedParty kJournalled{.partyModels = 3, .guests = 5000, .diamonds = 100};

// The variable's presence counts, not its value: FIESTORA_SOAK=0 asks for the full run as well.
bool isFullRun() {
    return std::getenv("FIESTORA_SOAK") != nullptr;
}

/// A folder of saves, reached behind the game's back.
class SaveFolder {
public:
    // The folder holds no saves yet; playASession fills it, or the copy constructor does from
    // another one.
    explicit SaveFolder(Profile profile) : profile_(profile) {}
    // Copies the files into a directory of its own, so a test can damage the copy and start again
    // from the original. Copy when no game is playing on the other folder, or its files may be
    // caught halfway through a write.
    SaveFolder(const SaveFolder& other) : profile_(other.profile_) {
        fs::copy(other.folder_.path(), folder_.path(), fs::copy_options::recursive);
    }

    /// For a launch that long after the first.
    support::TestOptions options(engine::Seconds later) const {
        // A second launch of the same saves passes a larger `later` than the first, so that the
        // game's clock goes forward between them.
        return {.profile = profile_, .data = folder_.path(), .now = host::HeadlessHost::kDefaultNow + later};
    }

    // The names come from the metadata database, which both profiles keep, and the texts from
    // wherever the profile stores them. A name without a text throws, so a half-written store does
    // not pass for a smaller one.
    Records records() const {
        Records all;
        bvkit::SqliteConnection metadata(folder_.path() / "BVTableToDiskMetadata.db");
        bvkit::SqliteStatement rows = metadata.query("SELECT filename FROM bvtabletodiskmetadata");
        while (const auto row = rows.next()) {
            const std::string name = bvkit::textIn(*row, "filename").value();
            all[name] = text(name);
        }
        return all;
    }

    // The simulator has a file for each record, the phone a row of one table. Copies with the
    // ending ".bad" are reached in the same way, so on the phone they are looked for as rows too.
    // What is missing throws.
    std::string text(const std::string& name) const {
        if (profile_ == Profile::Simulator) return engine::readFile(folder_.path() / name).value();
        const auto row = database().query("SELECT content FROM tabletodb WHERE file = ?", {name}).next();
        return bvkit::textIn(row.value(), "content").value();
    }

    // On the phone this changes an existing row and adds none: a misspelt name would damage
    // nothing without a word. On the simulator it would create a file instead.
    void put(const std::string& name, const std::string& text) const {
        if (profile_ == Profile::Simulator) return engine::replaceFile(folder_.path() / name, text);
        database().execute("UPDATE tabletodb SET content = ? WHERE file = ?", {text, name});
    }

private:
    // A new connection for each call, so that none is left open on the database while a game plays
    // from it.
    bvkit::SqliteConnection database() const {
        return bvkit::SqliteConnection(folder_.path() / bvkit::BVTableToDB::kDatabaseName);
    }

    Profile profile_;
    support::TemporaryDirectory folder_;
};

/// Leaves something in every record.
void playASession(const SaveFolder& saves) {
    // The steps are chosen for the records they leave behind: the soak asserts that there are
    // eight, so a new kind of record needs a step here. The game ends with this function, before
    // anyone reads or copies the folder.
    MenuPlay play(support::kFullParty, saves.options(0s));
    play->tapFrame("bt_timetravel_notpressed");
    play->wait(1s);
    play->tapText("LET'S!");
    play->wait(15s);
    support::tapOnMarkers(play, 3);
    play.open(Menu::Party);
    // This purchase is what the tests look for later, as the one party model with a purchase
    // count.
    play.tapInRow("Disco Ball", kGuestsButton);
    play.open(Menu::Relics);
    play.tapInRow("Dancing shoes of Hermes", kTokensButton);
    play.open(Menu::Powerups);
    play.tapInRow("Leaflets", kDiamondsButton);
    play.open(Menu::Settings);
    play->tapText("LOGIN");
    // Each text is awaited before going on, as the login answers in steps; leaving earlier could
    // end the session before the login has left its record.
    play.waitForText("Log in as");
    play->tapText("Log in");
    play.waitForText("Logged in as");
}

// One way to spoil one record: `text` replaces the whole record, and `what` only describes it in
// the trace. With `mustBeReported` off, the report and the kept copy are not demanded, but the
// game must still start and the other records survive.
struct Damage {
    std::string record;
    std::string what;
    std::string text;
    bool mustBeReported = true;
};

/// The insides of an interaction's record, the library's own settings and the social network's answers are free.
bool hasFixedTypes(std::string_view record) {
    // Consulted when single members are damaged. Damage to all the leaves at once spares only the
    // interaction record from having to be reported.
    return record != bvkit::BVInteractionUsageData::kFileName && record != bvkit::BVSettingsFile::kFileName &&
           record != "bvfbservice.json";
}

// Lists parents before their children, and containers as well as leaves, but not the root:
// {"a":{"b":1}} gives /a and /a/b. In an array the keys are the indexes as text, which a pointer
// resolves just the same.
void collectMembers(const Json& value, const Json::json_pointer& path, std::vector<Json::json_pointer>& paths) {
    if (!value.is_structured()) return;
    for (const auto& [key, member] : value.items()) {
        paths.push_back(path / key);
        collectMembers(member, path / key, paths);
    }
}

// The object has to stay last, because the short run takes back(): no leaf is an object, so that
// one value damages every leaf of a record. Neighbours must differ in type, for
// addDamageToEachMember to find a wrong one quickly.
const std::vector<Json> kOneOfEachType{"oops", -7.5, true, Json::array({"x", 1}), Json::object({{"x", "y"}})};

// Whole and fractional numbers share the type name "number", so 3 against -7.5 is no difference.
// The string_view makes this a comparison of the characters; two bare type names would be compared
// as pointers.
bool differInType(const Json& one, const Json& other) {
    return std::string_view(one.type_name()) != other.type_name();
}

/// Every number, text and flag becomes `wrong`, unless it is of that type.
Json withWrongLeaves(Json value, const Json& wrong) {
    // With "oops", {"a":1,"b":"t"} becomes {"a":"oops","b":"t"}: the text stays, as another text
    // would be of the right type. A null differs from each of the wrong values and is replaced as
    // well.
    if (!value.is_structured()) return differInType(value, wrong) ? wrong : value;
    for (Json& member : value) {
        member = withWrongLeaves(member, wrong);
    }
    return value;
}

/// Every number becomes `impossible`.
Json withNumbers(Json value, const Json& impossible) {
    if (value.is_number()) return impossible;
    for (Json& member : value) {
        // The check is what ends the recursion: iterating over a text or a flag yields that same
        // value once, so calling withNumbers on such a member would go on without end.
        if (member.is_structured() || member.is_number()) member = withNumbers(member, impossible);
    }
    return value;
}

/// The records whose numbers have a range.
bool hasRanges(std::string_view record) {
    // Elsewhere an impossible number may pass unreported, but it must still not stop the game or
    // cost another record.
    return record == bvkit::BVCredits::kFileName || record == bvkit::BVProducts::kFileName ||
           record == bvkit::BVSettingsFile::kFileName;
}

// Appends in a fixed order, which the shards rely on to divide the list among them. The text must
// be sound JSON, or parsing it throws.
void addDamageToTheWhole(const std::string& name, const std::string& text, std::vector<Damage>& all) {
    const Json record = Json::parse(text);
    const auto addWrongLeaves = [&](const Json& wrong) {
        const Json damaged = withWrongLeaves(record, wrong);
        // A record in which nothing changed is left out: the game would rightly report nothing,
        // and the test would wait for a report in vain.
        if (damaged != record)
            all.push_back({name, "every field is " + wrong.dump(), damaged.dump(),
                           name != bvkit::BVInteractionUsageData::kFileName});
    };
    const auto addImpossibleNumbers = [&](double impossible) {
        const Json damaged = withNumbers(record, impossible);
        if (damaged != record) {
            all.push_back({name, fmt::format("every number is {}", impossible), damaged.dump(), hasRanges(name)});
        }
    };
    // Half of an object's text lacks its closing brace, so it cannot decode, and isKept then
    // compares the copy byte for byte.
    all.push_back({name, "truncated", text.substr(0, text.size() / 2)});
    all.push_back({name, "emptied", ""});
    // No saved balance, count or factor of the game is ever negative.
    addImpossibleNumbers(-1e13);
    // The short run ends here with at most four kinds of damage for each record: truncated,
    // emptied, negative numbers and objects for leaves.
    if (!isFullRun()) return addWrongLeaves(kOneOfEachType.back());
    std::ranges::for_each(kOneOfEachType, addWrongLeaves);
    for (const Json& wrong : kOneOfEachType) {
        // The type that the record itself has is skipped. For a record that is an object, this
        // leaves a text, a number, a flag and an array in its place.
        if (differInType(record, wrong)) all.push_back({name, "it is " + wrong.dump(), wrong.dump()});
    }
}

/// The members take turns at the wrong types; the damage to the whole gives each field all of them.
void addDamageToEachMember(const std::string& name, const std::string& text, std::vector<Damage>& all) {
    const Json record = Json::parse(text);
    std::vector<Json::json_pointer> paths;
    collectMembers(record, Json::json_pointer(), paths);
    // Counts on across the members, so that neighbouring members get different wrong types.
    std::size_t turn = 0;
    for (const Json::json_pointer& path : paths) {
        Json damaged = record;
        // The member starts with its own type, so the loop runs at least once, and at most twice,
        // as two types in a row are never alike. If the first member is a text, turn 0 offers
        // "oops", which is no damage, and turn 1 puts -7.5; the next member begins at turn 2 with
        // true.
        while (!differInType(damaged[path], record[path])) {
            damaged[path] = kOneOfEachType[turn++ % kOneOfEachType.size()];
        }
        all.push_back({name, fmt::format("{} is {}", path.to_string(), damaged[path].dump()), damaged.dump(),
                       hasFixedTypes(name)});
    }
}

/// What the player would miss, by the record that holds it.
std::map<std::string, Json> possessions(MenuPlay& play) {
    // Asks the running game rather than the files, so a record counts as kept only if the game
    // took it up. The file names are the keys, which lets a test leave the damaged record out of
    // the comparison.
    game::Economy& economy = play.economy();
    return {{std::string(bvkit::BVCredits::kFileName),
             {play.diamonds(), economy.credits.getCredits(game::kCreditPremiumCurrency)}},
            {std::string(bvkit::BVProducts::kFileName),
             {economy.party.getPurchasedUpgradesCount(), economy.capacity.getPurchasedUpgradesCount()}},
            {std::string(bvkit::BVSettingsFile::kFileName),
             {economy.settings.read(game::keys::kUniverseRecreatedCount),
              economy.relicValue(game::keys::kCpsRelicMultiplier)}}};
}

/// The player reads that their saves cannot be read, or that their progress is not being saved, should the game say
/// so, and plays on.
void readTheUnsavedAlert(MenuPlay& play) {
    // Returns at once when none of the three titles shows, so it can be called at any point where
    // an alert may have come up.
    if (!play->showsText("Progress not saved") && !play->showsText("Saved game unavailable") &&
        !play->showsText("Saved game damaged"))
        return;
    play->tapText("OK");
    play->wait(500ms);
}

// The alert is dealt with before the van's popup. Both are optional: if neither shows, the call
// only lets five seconds of play pass.
void greetTheVan(MenuPlay& play) {
    play->wait(4s);
    readTheUnsavedAlert(play);
    if (play->showsText("NICE!")) play->tapText("NICE!");
    play->wait(1s);
}

/// Taps for guests and looks into the menus, as far as the tutorial, which lost settings bring back, allows.
void playOn(MenuPlay& play) {
    greetTheVan(play);
    // The balloon is the sign that the tutorial is running. In that case the tutorial is followed
    // to its end, and the tap count and the menus below are skipped.
    if (play->showsFrame("tutorial_balloon")) {
        // The van's popup waits behind the guide.
        while (play->showsText("NICE!") && play->showsFrame("tutorial_balloon") && support::awaitTutorialPrompt(play)) {
            // Bounds the loop by the game's own clock: if the guide kept prompting, the test would
            // otherwise hang instead of failing.
            engine::require(play->runtime().now() < 2min, "the guide does not leave");
            support::answerTutorialPrompt(play);
            greetTheVan(play);
        }
        return support::followTutorial(play);
    }
    // Read just before the tap, so that the check proves this tap brought guests in, whatever
    // balance the damage left.
    const double guests = play.economy().ledger.guests();
    play->tap(support::kLawn);
    EXPECT_GT(play.economy().ledger.guests(), guests);
    // The relics button is not there in every save, so it is looked for first; the other five
    // menus must open in any case.
    if (play->showsFrame("bt_relics_notpressed")) play.open(Menu::Relics);
    for (const Menu menu : {Menu::Party, Menu::Powerups, Menu::Achievements, Menu::Stats, Menu::Settings}) {
        // The alert can come up between two menus, when a save fails while playing on, and has to
        // be answered before the next menu is opened.
        readTheUnsavedAlert(play);
        play.open(menu);
    }
}

// The journal here is the play's own log of events, not the journal file that may lie among the
// saves.
std::vector<std::string> reports(MenuPlay& play) {
    return support::errorHits(play->journal());
}

// Must stay even, as each profile gets half of the shards: 0 and 2 are the phone, 1 and 3 the
// simulator.
constexpr int kShards = 4;

/// Even shards are phones, and odd ones the simulator.
class DamagedSavesSoak : public testing::TestWithParam<int> {
protected:
    // Each shard plays its own session, so shards share no folder and can run side by side.
    DamagedSavesSoak() : sound_(GetParam() % 2 ? Profile::Simulator : Profile::Phone) { playASession(sound_); }

    std::vector<Damage> shareOfTheDamage() const {
        std::vector<Damage> all;
        for (const auto& [name, text] : sound_.records()) {
            addDamageToTheWhole(name, text, all);
            if (isFullRun()) addDamageToEachMember(name, text, all);
        }
        std::vector<Damage> share;
        // The two shards of a profile take alternate entries: shard 1 starts at 1 / 2 = 0 and
        // takes 0, 2, 4, while shard 3 starts at 3 / 2 = 1 and takes 1, 3, 5. Together they cover
        // the list only if both sessions produce it in the same order.
        for (std::size_t index = GetParam() / 2; index < all.size(); index += kShards / 2) {
            share.push_back(all[index]);
        }
        return share;
    }

    // Stays undamaged for the whole test; what is launched or spoiled is a copy of it.
    SaveFolder sound_;
};

// What one launch showed. Left empty when the launch throws, so the checks that follow fail for
// that damage too, instead of passing on old results.
struct Outcome {
    std::vector<std::string> reports;
    std::map<std::string, Json> possessions;
    /// The titles of the alerts that the player saw.
    std::vector<std::string> alerts;
};

/// A copy is kept as it was read: a text that decodes is kept as the record that it spells.
bool isKept(const std::string& copy, const std::string& text) {
    const std::optional<Json> record = engine::parseJson(text);
    return record ? engine::parseJson(copy) == record : copy == text;
}

Outcome launchAndPlay(const SaveFolder& saves, engine::Seconds later = 1min) {
    MenuPlay play(std::nullopt, saves.options(later));
    // Taken before anything is played, since playing can change what the player owns.
    Outcome outcome{.possessions = possessions(play)};
    playOn(play);
    // Suspending comes before the reports are read, so that trouble while saving at that moment is
    // counted as well.
    play->runtime().suspend();
    outcome.reports = reports(play);
    outcome.alerts = support::journalLines(play->journal(), "alert", {"title"});
    return outcome;
}

TEST_P(DamagedSavesSoak, ADamagedRecordIsReportedAndCostsNoOther) {
    // The control run: it gives the possessions to compare with, and shows that sound saves report
    // nothing, so that a later report can be put down to the damage.
    const Outcome sound = launchAndPlay(SaveFolder(sound_));
    ASSERT_THAT(sound.reports, IsEmpty());
    ASSERT_EQ(sound_.records().size(), 8) << "the session is to write every record of the game";
    const std::vector<Damage> share = shareOfTheDamage();
    for (const Damage& damage : share) {
        SCOPED_TRACE(damage.record + ": " + damage.what);
        const SaveFolder saves(sound_);
        saves.put(damage.record, damage.text);
        Outcome outcome;
        // An exception is noted as a failure without ending the test, so the remaining damage is
        // still tried.
        EXPECT_NO_THROW(outcome = launchAndPlay(saves));
        if (damage.mustBeReported) {
            EXPECT_THAT(outcome.reports, testing::Contains(HasSubstr(damage.record)));
            // The text that could not be used must still exist beside the record; without a copy,
            // text() throws and the test fails.
            EXPECT_TRUE(isKept(saves.text(damage.record + ".bad"), damage.text));
        }
        for (const auto& [record, owned] : sound.possessions) {
            // The damaged record may lose its own values. A possession absent from the outcome
            // reads as null here and does not match.
            if (record != damage.record) {
                EXPECT_EQ(outcome.possessions[record], owned) << record;
            }
        }
    }
    std::cout << share.size() << " damaged saves\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, DamagedSavesSoak, testing::Range(0, kShards));

/// A saved value that has the right type but could never have been saved.
struct ImpossibleValue {
    std::string record;
    // A JSON pointer, with its leading slash. The report is expected to quote it in this very
    // form.
    std::string member;
    Json value;
    /// What the game holds instead, once started.
    std::function<void(MenuPlay&)> holds;
};

TEST(DamagedSaves, AnImpossibleValueIsReportedByNameTheDefaultHoldsAndTheRecordIsKept) {
    const SaveFolder sound(Profile::Phone);
    playASession(sound);
    const std::string settings(bvkit::BVSettingsFile::kFileName);
    const std::string credits(bvkit::BVCredits::kFileName);
    // The one party model that the session bought.
    const std::string bought = "/SoftPartyUpgradable_1/purchaseCount";
    // The inner lambda holds a reference to the setting, so pass one of the named keys: a
    // temporary would be gone by the time the check runs.
    const auto relicIsOne = [](const game::keys::RelicSetting& relic) {
        return [&relic](MenuPlay& play) { EXPECT_EQ(play.economy().relicValue(relic), 1); };
    };
    const auto noDiamonds = [](MenuPlay& play) { EXPECT_EQ(play.diamonds(), 0); };
    const auto noneBought = [](MenuPlay& play) { EXPECT_EQ(play.economy().party.getPurchasedUpgradesCount(), 0); };
    // The values break different rules: too large, negative, a multiplier below 1, a count that is
    // not whole, and for the credits also a text and a null. Multipliers must fall back to 1,
    // balances and counts to 0.
    const std::vector<ImpossibleValue> cases{
        {settings, "/cpsRelicMultiplier", 1e308, relicIsOne(game::keys::kCpsRelicMultiplier)},
        {settings, "/cptRelicMultiplier", -1e13, relicIsOne(game::keys::kCptRelicMultiplier)},
        {settings, "/cpbRelicMultiplier", 0.5, relicIsOne(game::keys::kCpbRelicMultiplier)},
        {settings, "/Disco BallRelicMultiplier", 1e300,
         [](MenuPlay& play) { EXPECT_EQ(play.settings().readNumber("Disco BallRelicMultiplier", 1), 1); }},
        {settings, "/TimelineTaps", 2.5,
         [](MenuPlay& play) { EXPECT_EQ(play.settings().readNumber("TimelineTaps", 0), 0); }},
        {credits, "/kCreditHardCurrency", -1e13, noDiamonds},
        {credits, "/kCreditHardCurrency", "500 diamonds", noDiamonds},
        {credits, "/kCreditHardCurrency", nullptr, noDiamonds},
        {std::string(bvkit::BVProducts::kFileName), bought, 1e308, noneBought},
        {std::string(bvkit::BVProducts::kFileName), bought, -1e13, noneBought},
        {std::string(bvkit::BVProducts::kFileName), bought, 1.5, noneBought},
    };
    for (const ImpossibleValue& damage : cases) {
        SCOPED_TRACE(damage.record + damage.member + " is " + damage.value.dump());
        const SaveFolder saves(sound);
        Json record = Json::parse(saves.text(damage.record));
        // Changes one member and leaves the rest of the record sound. A member that the session
        // did not write is added, so that case is damaged as well.
        record[Json::json_pointer(damage.member)] = damage.value;
        saves.put(damage.record, record.dump());

        MenuPlay play(std::nullopt, saves.options(1min));
        // Checked before playing on, which may move the value away from its default.
        damage.holds(play);
        playOn(play);
        // 1e308 is finite but close to the largest double; multiplied by 10 it is infinite. A
        // multiplier that slipped through would show in the balance here.
        EXPECT_TRUE(std::isfinite(play.economy().ledger.guests()));
        play->runtime().suspend();
        EXPECT_THAT(reports(play), testing::Contains(HasSubstr(fmt::format("'{}'", damage.member))));
        EXPECT_EQ(Json::parse(saves.text(damage.record + ".bad")), record);
        const Json saved = Json::parse(saves.text(credits));
        // After the suspension the credits must hold the balance just played, also in the cases
        // where that very record was damaged and set aside.
        EXPECT_EQ(saved.value("kCreditSoftCurrency", 0.0), play.economy().ledger.guests());
    }
}

TEST(DamagedSaves, AMistypedOwedRewardIsReportedOnceAndCleared) {
    const std::string key(game::keys::kVideoRewardOwed);
    // Counts only the hits that quote this key, so other errors do not blur the count of one.
    const auto reportsOfIt = [&](support::Playthrough& play) {
        std::vector<std::string> found;
        std::ranges::copy_if(support::errorHits(play->journal()), std::back_inserter(found),
                             [&](const std::string& hit) { return hit.find("'/" + key + "'") != std::string::npos; });
        return found.size();
    };
    for (const Json& owed : {Json("many"), Json(true)}) {
        SCOPED_TRACE(owed.dump());
        support::Playthrough play({}, support::saved({.settings = {{key, owed}}}));
        play->wait(1s);
        EXPECT_EQ(reportsOfIt(play), 1U);
        const double guests = play.game().economy().ledger.guests();
        play.restart();
        play->wait(1s);
        // The first start dropped the value, so the second finds nothing to complain about; had it
        // stayed in the settings, each launch would report it again.
        EXPECT_EQ(reportsOfIt(play), 0U);
        EXPECT_FALSE(play.game().economy().settings.get().contains(key));
        // Guests may have come in since, so the balance may be higher, but the restart must not
        // lose any.
        EXPECT_GE(play.game().economy().ledger.guests(), guests);
    }
}

// Played on the simulator, where the credits are a file of their own that can be swapped for
// something else.
TEST(DamagedSaves, WhatIsNoFileOrCannotBeReadNeitherHoldsUpTheStartNorIsWrittenOver) {
    const SaveFolder sound(Profile::Simulator);
    playASession(sound);
    const auto owned = launchAndPlay(SaveFolder(sound)).possessions;
    const std::string credits(bvkit::BVCredits::kFileName);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        std::string report;
        /// What is left in the record's place, and what beside it.
        fs::file_type stays;
        fs::file_type keptAside;
    };
    const std::string notAFile = "BVTableToFile: File 'BVCreditsFile.json' is not a regular file.";
    // Opening a pipe without a writer would block, and reading /dev/zero would not end, so both
    // must be recognised before they are read; they are set aside and a new file takes their
    // place. /proc/self/mem passes for a regular file and fails at the read with EIO: it stays
    // where it is, as its contents are unknown, and no copy appears.
    const Case cases[] = {
        {"a pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, notAFile,
         fs::file_type::regular, fs::file_type::fifo},
        {"an endless device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, notAFile,
         fs::file_type::regular, fs::file_type::symlink},
        {"a file that fails to read", [](const fs::path& file) { fs::create_symlink("/proc/self/mem", file); },
         "BVTableToFile: Failed to read 'BVCreditsFile.json'. Code 5, Reason: Input/output error",
         fs::file_type::symlink, fs::file_type::not_found},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const SaveFolder saves(sound);
        const fs::path file = saves.options(0s).data.value() / credits;
        // The name has to be free first: mkfifo and create_symlink both fail on one that exists.
        fs::remove(file);
        test.damage(file);

        Outcome outcome = launchAndPlay(saves);
        EXPECT_THAT(outcome.reports, testing::Contains(test.report));
        // symlink_status looks at the link itself; status would follow it and report the type of
        // its target.
        EXPECT_EQ(fs::symlink_status(file).type(), test.stays);
        EXPECT_EQ(fs::symlink_status(fs::path(file) += ".bad").type(), test.keptAside);
        // The credits cannot be expected to survive this; each of the other possessions must equal
        // its counterpart from the sound launch.
        outcome.possessions.erase(credits);
        EXPECT_THAT(outcome.possessions, testing::IsSubsetOf(owned));
    }
}

// A killed game, a power cut or damage left a journal of the file backend, or the file that it names beside its place.
// The launch trusts it only as far as it can check it: the game starts with the records it has, and says so once.
TEST(DamagedSaves, WhatAJournalNamesIsPlacedOnlyWhereItBelongsAndOnlyWhole) {
    const std::string credits(bvkit::BVCredits::kFileName);
    const std::string journal = "BVTableToDiskJournal.json";
    const auto naming = [](const std::string& name) {
        return Json{{"module", "bvkit.BVTableToFile"}, {"records", {name}}}.dump();
    };
    // The phone is tried too: although its records live in a database, it must deal with a file
    // backend's journal found in its folder.
    for (const Profile profile : {Profile::Phone, Profile::Simulator}) {
        const SaveFolder sound(profile);
        playASession(sound);
        const auto owned = launchAndPlay(SaveFolder(sound)).possessions;
        const std::string whole = sound.text(credits);
        const fs::path outside = sound.options(0s).data.value().parent_path();
        // Carries the save folder's own name, because the parent directory is shared: tests
        // running at the same time must not touch each other's files.
        const std::string escape = fmt::format("{}-escape.json", sound.options(0s).data->filename().string());
        struct Case {
            const char* what;
            /// Name and text of the files put beside the saves.
            std::map<std::string, std::string> files;
            std::string report;
            /// Where the journal, or the file that it named, is kept aside.
            std::string keptAside;
        };
        const std::string cutShort = whole.substr(0, whole.size() / 2);
        // In the first two cases the journal itself is at fault and is set aside; in the last two
        // it is the waiting file, which is kept under the record's name. The garbled text has the
        // full length, so a check of the size alone would not catch it.
        const Case cases[] = {
            {"a journal that names a file above the folder",
             {{journal, naming("../" + escape)}},
             fmt::format("BVTableToDisk: '{}' names '../{}', which is not in its folder; it was moved aside", journal,
                         escape),
             journal + ".bad"},
            {"a journal that names a file elsewhere",
             {{journal, naming("/etc/hostname")}},
             fmt::format("BVTableToDisk: '{}' names '/etc/hostname', which is not in its folder; it was moved aside",
                         journal),
             journal + ".bad"},
            {"a cut-short file beside the credits",
             {{journal, naming(credits)}, {credits + "-new", cutShort}},
             fmt::format("BVTableToDisk: '{}-new' is not the record that '{}' names; it was moved aside", credits,
                         journal),
             credits + ".bad"},
            {"a garbled file beside the credits",
             {{journal, naming(credits)}, {credits + "-new", std::string(whole.size(), '\x7f')}},
             fmt::format("BVTableToDisk: '{}-new' is not the record that '{}' names; it was moved aside", credits,
                         journal),
             credits + ".bad"},
        };
        for (const Case& test : cases) {
            SCOPED_TRACE(fmt::format("{} on the {}", test.what, profile == Profile::Phone ? "phone" : "simulator"));
            const SaveFolder saves(sound);
            const fs::path folder = saves.options(0s).data.value();
            // What lies outside the folder is the player's own, and is never moved in.
            engine::replaceFile(outside / escape, "outside");
            // Sound JSON, so that its contents give no reason to refuse it: only the check of the
            // path keeps it from being moved in.
            engine::replaceFile(outside / (escape + "-new"), R"({"escaped":true})");
            for (const auto& [name, text] : test.files) {
                engine::replaceFile(folder / name, text);
            }

            const Outcome outcome = launchAndPlay(saves);
            // The credits are compared too: the record in its place was whole all along, and a bad
            // replacement must not cost it.
            EXPECT_EQ(outcome.possessions, owned);
            EXPECT_EQ(std::ranges::count(outcome.reports, test.report), 1) << testing::PrintToString(outcome.reports);
            EXPECT_TRUE(fs::exists(folder / test.keptAside));
            EXPECT_EQ(engine::readFile(outside / escape), "outside");
            EXPECT_EQ(engine::readFile(outside / (escape + "-new")), R"({"escaped":true})");
            // These files lie outside the save folder, so the test removes them itself.
            fs::remove(outside / escape);
            fs::remove(outside / (escape + "-new"));
            // Another launch from the same folder shows that clearing up the journal left nothing
            // behind that costs a record later.
            EXPECT_EQ(launchAndPlay(saves, 2min).possessions, owned);
        }
    }
}

// What held the saves is damaged, or is no file: the launch sets aside what it cannot read, keeps it, says so once, and
// goes on from what it could read; the next launch goes on from there, untold. A link to the saves is followed.
TEST(DamagedSaves, SavesThatAreSetAsideAreToldOnceAndKept) {
    const std::string damagedAlert =
        "Saved game damaged|Part of your saved game was damaged and couldn't be read. The game goes on from what could "
        "be read, and keeps a copy of the damaged part beside your saves.";
    const std::string credits(bvkit::BVCredits::kFileName);
    const std::string database(bvkit::BVTableToDB::kDatabaseName);
    // The size is read before the file is replaced, so the garbage is exactly as long as what it
    // overwrites.
    const auto garble = [](const fs::path& file) {
        engine::replaceFile(file, std::string(fs::file_size(file), '\x5a'));
    };
    const auto cutToHalf = [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); };
    // The file inside matters: a folder that is not empty cannot be deleted by a plain remove, and
    // its contents are the player's to keep.
    const auto toFolder = [](const fs::path& file) {
        fs::remove(file);
        fs::create_directory(file);
        engine::replaceFile(file / "inside", "the player's");
    };
    const auto moveAndLink = [](const fs::path& file) {
        const fs::path elsewhere = fs::path(file).concat(".elsewhere");
        fs::rename(file, elsewhere);
        fs::create_symlink(elsewhere, file);
    };
    // The closing brace is missing. The database itself stays readable, so this case expects the
    // alert but no database set aside.
    const auto creditsNotJson = [credits](const fs::path& file) {
        bvkit::SqliteConnection(file).execute("UPDATE tabletodb SET content = ? WHERE file = ?",
                                              {std::string("{\"kCreditHardCurrency\": 1"), credits});
    };
    struct Case {
        const char* what;
        Profile profile;
        /// The file that is damaged: the database on the phone, the credits on the simulator.
        std::string file;
        std::function<void(const fs::path&)> damage;
        bool told;
        /// Whether the diamonds survive it.
        bool keepsDiamonds;
        /// What is kept aside, by its name beside the saves.
        std::optional<std::string> kept;
    };
    const Case cases[] = {
        {"garbage", Profile::Phone, database, garble, true, false, database + ".bad"},
        {"cut to half", Profile::Phone, database, cutToHalf, true, false, database + ".bad"},
        {"a folder in its place", Profile::Phone, database, toFolder, true, false, database + ".bad"},
        {"a link to it, moved elsewhere", Profile::Phone, database, moveAndLink, false, true, std::nullopt},
        {"a credits row that is no JSON", Profile::Phone, database, creditsNotJson, true, false, std::nullopt},
        {"garbage", Profile::Simulator, credits, garble, true, false, credits + ".bad"},
        {"a folder in its place", Profile::Simulator, credits, toFolder, true, false, credits + ".bad"},
        {"a link to it, moved elsewhere", Profile::Simulator, credits, moveAndLink, false, true, std::nullopt},
    };
    const support::SavedParty party{.partyModels = 3, .guests = 5000, .diamonds = 100};
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("{} on the {}", test.what, test.profile == Profile::Phone ? "phone" : "simulator"));
        const support::TemporaryDirectory saves;
        const support::TestOptions options{.profile = test.profile, .data = saves.path()};
        { support::Playthrough({.profile = test.profile, .data = saves.path()}, support::saved(party)); }
        // The game that wrote the saves ended with its own statement above, so they are complete
        // and closed before the damage is done.
        ASSERT_TRUE(fs::exists(saves.path() / test.file));
        ASSERT_FALSE(fs::exists(saves.path() / credits) && test.profile == Profile::Phone)
            << "the phone's saves are to be in its database alone";
        test.damage(saves.path() / test.file);

        double diamonds = 0;
        {
            support::Playthrough play(options);
            play->wait(3s);
            const auto alerts = support::journalLines(play->journal(), "alert", {"title", "message"});
            EXPECT_EQ(alerts, test.told ? std::vector{damagedAlert} : std::vector<std::string>());
            if (!alerts.empty()) play->dialogs().answer(1);
            diamonds = play.game().economy().credits.getCredits(game::kCreditHardCurrency);
            // 100 diamonds if the saves were followed through the link, none if they had to be set
            // aside.
            EXPECT_EQ(diamonds, test.keepsDiamonds ? party.diamonds : 0);
            // Gives the game something new to save on top of what it recovered, which the next
            // launch then has to load.
            play->tap(support::kLawn);
            play->wait(1s);
        }
        if (test.kept) {
            EXPECT_TRUE(fs::exists(saves.path() / *test.kept));
        }
        // The second launch reads what the first one left: no alert may come again, and the
        // diamonds must be those the first launch settled on, whether 100 or 0.
        support::Playthrough play(options);
        play->wait(3s);
        EXPECT_THAT(support::journalLines(play->journal(), "alert", {"title"}), IsEmpty());
        EXPECT_EQ(play.game().economy().credits.getCredits(game::kCreditHardCurrency), diamonds);
    }
}

/// Saves of a party, and beside them a journal that a killed game left: it names the credits, whose replacement, with
/// `diamonds`, waits beside them.
support::TestOptions savedWithAJournal(const support::TemporaryDirectory& saves, Profile profile, double diamonds) {
    const support::TestOptions options{.profile = profile, .data = saves.path()};
    { support::Playthrough({.profile = profile, .data = saves.path()}, support::saved(kJournalled)); }
    const std::string credits(bvkit::BVCredits::kFileName);
    // On the phone there is no credits file, so the empty object only stands in until the row from
    // the database replaces it.
    Json replacement = Json::parse(engine::readFile(saves.path() / credits).value_or(R"({})"));
    if (profile == Profile::Phone) {
        const auto row = bvkit::SqliteConnection(saves.path() / bvkit::BVTableToDB::kDatabaseName)
                             .query("SELECT content FROM tabletodb WHERE file = ?", {credits})
                             .next();
        replacement = Json::parse(bvkit::textIn(row.value(), "content").value());
    }
    // Changes the diamonds alone in the real record, so the replacement is sound in every other
    // respect and nothing but the journal decides its fate.
    replacement[std::string(game::kCreditHardCurrency)] = diamonds;
    engine::replaceFile(saves.path() / (credits + "-new"), replacement.dump());
    // Written last, when the file that it promises is already in place, just as a launch would
    // find a step that was cut off before the move.
    engine::replaceFile(saves.path() / kJournal,
                        Json{{"module", "bvkit.BVTableToFile"}, {"records", {credits}}}.dump());
    return options;
}

// The journal cannot be read, nor moved out of the way: until it can, the saves around it are not read, and what the
// player plays meanwhile is not stored over the step that it names. The next launch completes it.
TEST(DamagedSaves, AJournalThatCanNeitherBeReadNorMovedAsideKeepsItsStep) {
    for (const Profile profile : {Profile::Phone, Profile::Simulator}) {
        SCOPED_TRACE(profile == Profile::Phone ? "phone" : "simulator");
        const support::TemporaryDirectory saves;
        support::TestOptions options = savedWithAJournal(saves, profile, 150);
        // Returns the error to fail a call with, or 0 to let it through. Failing both the reads of
        // the journal and its move to ".bad" leaves the launch no way past it. The game gets a
        // pointer to this object, so it is declared outside the game's scope.
        support::FaultyCalls disk([](support::FileCall call, const fs::path& path) {
            const bool journal = path.filename() == kJournal && (call == FileCall::Read || call == FileCall::ReadAt);
            const bool keptAside = call == FileCall::Rename && path.filename() == kJournal + ".bad";
            return journal || keptAside ? EIO : 0;
        });
        {
            // The fault goes into a copy of the options, so that the launch after it meets a disk
            // that works.
            support::TestOptions failing = options;
            failing.fileCalls = &disk;
            support::Playthrough play(failing);
            play->wait(3s);
            EXPECT_EQ(support::journalLines(play->journal(), "alert", {"title"}),
                      std::vector<std::string>{"Saved game unavailable"});
            play->dialogs().answer(1);
            // Twenty taps and the waits come to about four seconds of play, which gives the game
            // new guests and time to try to store them over the pending step.
            for (int tap = 0; tap < 20; ++tap) {
                play->tap(support::kLawn);
                play->wait(100ms);
            }
            play->wait(2s);
        }
        support::Playthrough play(options);
        play->wait(1s);
        // 150 proves that the replacement was moved in after all; 100 would be the old record, and
        // another number the balance of the failing launch.
        EXPECT_EQ(play.game().economy().credits.getCredits(game::kCreditHardCurrency), 150);
        EXPECT_FALSE(fs::exists(saves.path() / kJournal));
    }
}

// A journal names a record whose path leads through a file: the record cannot be there, so nothing of it waits to be
// moved in, and the journal is done with. Taken for one that may be there, it would stay for good, and keep every save
// of the folder from going on.
TEST(DamagedSaves, AJournalThatNamesARecordInsideAFileIsDoneWith) {
    for (const Profile profile : {Profile::Phone, Profile::Simulator}) {
        SCOPED_TRACE(profile == Profile::Phone ? "phone" : "simulator");
        const support::TemporaryDirectory saves;
        const support::TestOptions options{.profile = profile, .data = saves.path()};
        { support::Playthrough({.profile = profile, .data = saves.path()}, support::saved(kJournalled)); }
        // The metadata database is a file, so looking for something inside it fails with "not a
        // directory" rather than "no such file". Both mean that the record is not there, and both
        // must end the journal.
        const std::string inside = "BVTableToDiskMetadata.db/inner";
        engine::replaceFile(saves.path() / kJournal,
                            Json{{"module", "bvkit.BVTableToFile"}, {"records", {inside}}}.dump());
        double guests = 0;
        {
            support::Playthrough play(options);
            play->wait(3s);
            EXPECT_THAT(support::journalLines(play->journal(), "alert", {"title"}), IsEmpty());
            // The journal named something else, so the credits load as they were saved, with 100
            // diamonds.
            EXPECT_EQ(play.game().economy().credits.getCredits(game::kCreditHardCurrency), kJournalled.diamonds);
            play->tap(support::kLawn);
            play->wait(1s);
            guests = play.game().economy().ledger.guests();
        }
        support::Playthrough play(options);
        play->wait(1s);
        // The guests from the first launch are still there, so saving went on although a journal
        // lay in the folder at the start.
        EXPECT_GE(play.game().economy().ledger.guests(), guests);
        EXPECT_FALSE(fs::exists(saves.path() / kJournal));
    }
}

class FullDiskSoak : public testing::TestWithParam<Profile> {};

TEST_P(FullDiskSoak, TheGamePlaysOnAndSavesAgainOnceThereIsRoom) {
    const SaveFolder saves(GetParam());
    playASession(saves);
    const auto owned = launchAndPlay(SaveFolder(saves)).possessions;
    const Records before = saves.records();
    // Nothing fits; a record is cut short; a database's journal is cut short; its later pages do not fit.
    for (const rlim_t room : isFullRun() ? std::vector{0, 100, 5000, 13000} : std::vector{0}) {
        SCOPED_TRACE(room);
        const SaveFolder full(saves);
        // Set after the copy is made, which has to be written in full. It is held in an optional
        // so that it can be lifted before the checks and the next launch.
        std::optional<support::FileSizeLimit> limit(room);
        const Outcome outcome = launchAndPlay(full);
        limit.reset();
        EXPECT_EQ(outcome.possessions, owned);
        // With so little room a failed write is certain to be reported. With more, some of the
        // writes fit, so no particular message is demanded.
        if (room <= 100) {
            EXPECT_THAT(outcome.reports, testing::Contains(HasSubstr("Failed to write")));
        }
        if (room == 0) {
            // Not a byte could be written, so every record must still read as it did before: a
            // failed save must not empty what it meant to replace.
            EXPECT_EQ(full.records(), before);
            EXPECT_THAT(outcome.alerts, ElementsAre("Progress not saved"));
        }

        // With room again, the launch must find whole records, whatever was cut short before, and
        // have nothing left to report.
        const Outcome afterwards = launchAndPlay(full, 2min);
        EXPECT_EQ(afterwards.possessions, owned);
        EXPECT_THAT(afterwards.reports, IsEmpty());
        EXPECT_THAT(afterwards.alerts, IsEmpty());
    }

    MenuPlay play(std::nullopt, saves.options(1min));
    const int units = play.economy().party.quantity(1);
    greetTheVan(play);
    play.open(Menu::Party);
    {
        // Covers the purchase alone and ends with the braces, so the game is still running when
        // there is room again.
        const support::FileSizeLimit limit(0);
        play.tapInRow("Disco Ball", kDiamondsButton);
    }
    play.restart();
    // The purchase could not be stored when it was made. Finding it after the restart shows that
    // the game tried again later instead of taking the failed save for done.
    EXPECT_EQ(play.economy().party.quantity(1), units + 1);
}

INSTANTIATE_TEST_SUITE_P(Profiles, FullDiskSoak, testing::Values(Profile::Phone, Profile::Simulator));

}  // namespace
}  // namespace play
