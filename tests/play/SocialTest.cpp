#include "PlayFixture.hpp"
#include "bvkit/BVLibrary.hpp"
#include "engine/device/Device.hpp"
#include "game/Constants.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/SocialStandIn.hpp"
#include "support/JournalLines.hpp"

namespace game {
namespace {

using host::SocialStandIn;
using host::StandInService;
using testing::HasSubstr;
using testing::Not;

class Social : public PlayFixture {
protected:
    /// On the phone, since the simulator makes no real post.
    Social() {
        start({}, Json::object(), {});
        play().waitForFrame("bt_menu_notpressed");
    }

    void setService(StandInService service) {
        // The cast to a reference throws if the device holds another kind of network, so a wrong
        // set-up fails at once.
        dynamic_cast<SocialStandIn&>(host().runtime().device().get<engine::SocialNetwork>()).setService(service);
    }
    /// Presses that button of the alert that holds `text`.
    void answer(std::string_view text, std::string_view button) {
        // The limit of 40 s leaves time for the sorry alert that follows a silent service.
        play().waitUntil([&] { return host().dialogs().topmost() != nullptr; }, 40s);
        EXPECT_THAT(host().dialogs().topmost()->message, HasSubstr(std::string(text)));
        host().tapText(button);
        host().wait(300ms);
    }
    void openFromMenu(std::string_view entry) {
        play().waitForFrame("bt_menu_notpressed");
        host().tapFrame("bt_menu_notpressed");
        press(entry);
        host().wait(1s);
    }
    void expectNoTokenAnywhere() {
        EXPECT_THAT(Json(host().journal().take()).dump(), Not(HasSubstr(SocialStandIn::kToken)));
        EXPECT_EQ(host().logged(SocialStandIn::kToken), 0);
        // The walk also meets directories; whatever yields no content counts as an empty text.
        for (const auto& file : std::filesystem::recursive_directory_iterator(play().dataDirectory())) {
            EXPECT_THAT(engine::readFile(file).value_or(""), Not(HasSubstr(SocialStandIn::kToken))) << file;
        }
    }
};

TEST_F(Social, TheLoginOfTheSettingsScreenLastsOverARestartAndSoDoesTheLogout) {
    constexpr std::string_view kLine = "Logged in as Pat Tester";
    openFromMenu("SETTINGS");
    host().tapText("LOGIN");
    answer("Only a test", "Cancel");
    host().tapText("LOGIN");
    host().wait(100s);  // The player's time is no part of the request's time-out.
    answer("Log in as Pat Tester?", "Log in");
    EXPECT_TRUE(host().showsText("LOGOUT"));
    EXPECT_TRUE(host().showsText(kLine));
    expectNoTokenAnywhere();

    play().restart();
    openFromMenu("SETTINGS");
    EXPECT_EQ(host().dialogs().topmost(), nullptr);
    EXPECT_TRUE(host().showsText(kLine));
    press("LOGOUT");
    play().waitForText("LOGIN");
    EXPECT_FALSE(host().showsText(kLine));

    // A crash this time, so the logout has to be stored without an orderly exit.
    play().crashAndRestart();
    openFromMenu("SETTINGS");
    EXPECT_TRUE(host().showsText("LOGIN"));
    EXPECT_FALSE(host().showsText(kLine));
    EXPECT_THAT(support::journalLines(host().journal(), "social", {"request"}), testing::ElementsAre("install"));
}

TEST_F(Social, TheMenuOpensTheMakersPage) {
    openFromMenu("FACEBOOK");
    answer("fb://page/", "OK");
}

TEST_F(Social, TheShareOfferPaysOnceForAMadePostAndNothingForAnyOther) {
    constexpr std::string_view kSorry = "Sorry, we could not post your message...";
    const double before = credits(kCreditHardCurrency);
    signals().notify(kShowPopup, {popupFacebookShareVelFile});
    // The popup stays open after each failure, which is why the same button can be pressed again
    // without showing it anew.
    press("YEAH!");
    answer("Log in as", "Cancel");
    answer(kSorry, "OK");

    press("YEAH!");
    answer("Log in as", "Log in");
    answer("I am playing Fiestora!", "Cancel");
    answer(kSorry, "OK");
    // The login is kept from the attempt before, so no login alert comes up, and a broken service
    // leads straight to the apology.
    for (const StandInService broken : {StandInService::Failing, StandInService::Silent}) {
        setService(broken);
        press("YEAH!");
        answer(kSorry, "OK");
    }
    EXPECT_EQ(credits(kCreditHardCurrency), before);

    setService(StandInService::Working);
    host().tapText("YEAH!");
    answer("Available for FREE on the App Store", "Post");
    answer("Message posted!", "OK");
    host().wait(1s);
    EXPECT_FALSE(host().showsText("YEAH!"));
    expectNoTokenAnywhere();

    const double paid = before + economy().tuning.hardCurrencyFacebookShare;
    // Guards the last comparison: with a reward of zero, a second payment would go unnoticed.
    EXPECT_GT(paid, before);
    play().crashAndRestart();
    play().waitForFrame("bt_menu_notpressed");
    signals().notify(kShowPopup, {popupFacebookShareVelFile});
    press("YEAH!");
    answer("I am playing Fiestora!", "Post");
    // Holds two things at once: the first reward outlived the crash, and the second post added
    // nothing.
    EXPECT_EQ(credits(kCreditHardCurrency), paid);
}

using SocialGallery = Social;

// The alias gives the pictures a suite name of their own, so a test filter can pick them or leave
// them out. The login and post pictures are taken before their alerts are answered, and the post
// is never sent.
TEST_F(SocialGallery, TheLoginAndThePost) {
    openFromMenu("SETTINGS");
    host().tapText("LOGIN");
    host().savePicture("social/login");
    answer("Log in as", "Log in");
    host().savePicture("social/logged-in");
    signals().notify(kShowPopup, {popupFacebookShareVelFile});
    press("YEAH!");
    host().savePicture("social/post");
}

}  // namespace
}  // namespace game
