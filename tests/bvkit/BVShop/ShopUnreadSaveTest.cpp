#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShopRig.hpp"
#include "bvkit/BVStorage/TableStore/FileCommit.hpp"
#include "bvkit/BVStorage/TableStore/TableBackend.hpp"
#include "bvkit/ExternalLibraries/Sqlite.hpp"
#include "support/DiskFaults.hpp"
#include "support/FaultyCalls.hpp"
#include "support/FileSizeLimit.hpp"
#include "support/Folders.hpp"

namespace bvkit {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using testing::ElementsAre;
using testing::IsEmpty;

// Another program holds the saves through the launch, so the game starts from nothing and may not write over them.
TEST(ShopUnreadSave, APurchaseMadeWhileTheSavesCannotBeReadStaysUnfinishedAndIsGrantedOnceOntoThem) {
    const support::TemporaryDirectory data;
    {
        ShopRig rig({}, {.data = data.path()});
        rig.open();
        rig.buyInStore("gems");
        rig.answer(1);
        EXPECT_EQ(rig.credits.getCredits("gem"), 10);
    }
    {
        std::optional<SqliteConnection> holder(std::in_place, data.path() / "tables.db");
        holder->execute("BEGIN EXCLUSIVE");
        ShopRig rig({}, {.data = data.path()});
        rig.open();
        rig.settle();
        rig.buyInStore("gems");
        rig.answer(1);
        EXPECT_THAT(rig.signals, ElementsAre("bought gems"));
        EXPECT_EQ(rig.testStore().unfinished().size(), 1U);
        holder.reset();
        rig.host.wait(1s);
        EXPECT_EQ(rig.testStore().unfinished().size(), 1U);
    }
    for (const int grants : {1, 0}) {
        ShopRig rig({}, {.data = data.path()});
        rig.open();
        rig.settle();
        EXPECT_EQ(rig.signals.size(), grants);
        EXPECT_EQ(rig.credits.getCredits("gem"), 20);
        EXPECT_THAT(rig.testStore().unfinished(), IsEmpty());
    }
}

/// Something wrong in the data folder while the player buys a pack, and when it is put right.
struct Trouble {
    const char* what;
    host::Profile profile;
    /// Whether the pack was bought once before, in the store of the phone's profile.
    bool boughtBefore;
    /// Sets the trouble up in the data folder, and gives what puts it right.
    std::function<std::function<void()>(const fs::path&)> make;
    enum class Mended { BeforeThePurchase, BeforeTheExit, AfterTheExit } mended;
};

std::function<void()> lockDatabase(const fs::path& data) {
    auto holder = std::make_shared<SqliteConnection>(data / "tables.db");
    holder->execute("BEGIN EXCLUSIVE");
    return [holder]() mutable { holder.reset(); };
}

// The credits file holds a long name, so that it alone is larger than a small disk's files may be.
std::function<void()> limitFileSizes(const fs::path&) {
    auto limit = std::make_shared<support::FileSizeLimit>(400);
    return [limit]() mutable { limit.reset(); };
}

std::function<void()> unreadableCredits(const fs::path& data) {
    const fs::path credits = data / BVCredits::kFileName;
    fs::rename(credits, fs::path(credits).concat(".away"));
    fs::create_symlink("/proc/self/mem", credits);
    return [credits] {
        fs::remove(credits);
        fs::rename(fs::path(credits).concat(".away"), credits);
    };
}

std::function<void()> foldersWhereTheCountsGo(const fs::path& data) {
    const std::string counts = (data / BVProducts::kFileName).string();
    std::vector<fs::path> folders{counts};
    for (int generation = 1; generation <= kKeptCopies; ++generation) {
        folders.emplace_back(keptCopyName(counts, generation));
    }
    fs::remove(counts);
    for (const fs::path& folder : folders) {
        fs::create_directories(folder / "inside");
    }
    return [folders] {
        for (const fs::path& folder : folders) {
            fs::remove_all(folder);
        }
    };
}

// A stale loose file beside the phone's database, which the metadata does not name.
std::function<void()> staleFilesBesideLockedDatabase(const fs::path& data) {
    engine::replaceFile(data / BVCredits::kFileName, R"({"gem":100})");
    engine::replaceFile(data / BVProducts::kFileName, "{}");
    return lockDatabase(data);
}

// However the saves fail while a pack is bought, it is granted once, wholly, onto what they held: in that session if
// they take it, else once they read again, since the store delivers it again until then.
TEST(ShopUnreadSave, APackBoughtWhileTheSavesFailIsGrantedWhollyOnce) {
    using enum Trouble::Mended;
    using host::Profile;
    const Trouble troubles[] = {
        {"the phone's database locked at the launch", Profile::Phone, false, lockDatabase, BeforeThePurchase},
        {"the phone's database locked until the purchase is made", Profile::Phone, false, lockDatabase, BeforeTheExit},
        {"the phone's database locked through a simulator session", Profile::Simulator, true,
         staleFilesBesideLockedDatabase, AfterTheExit},
        {"the phone's database, without loose files, locked through a simulator session", Profile::Simulator, true,
         lockDatabase, AfterTheExit},
        {"the credits file failing to read", Profile::Simulator, false, unreadableCredits, AfterTheExit},
        {"a disk with room for small files only", Profile::Simulator, false, limitFileSizes, AfterTheExit},
        {"folders where the counts and their copies go", Profile::Simulator, false, foldersWhereTheCountsGo,
         AfterTheExit},
    };
    for (const Trouble& trouble : troubles) {
        SCOPED_TRACE(trouble.what);
        const support::TemporaryDirectory data;
        const int packs = trouble.boughtBefore ? 1 : 0;
        {
            const host::Profile first = trouble.boughtBefore ? Profile::Phone : trouble.profile;
            ShopRig rig({}, {.profile = first, .data = data.path()});
            rig.open();
            rig.credits.setCredits("gem", 100);
            rig.credits.setCredits(std::string(400, 'x'), 1);
            if (trouble.boughtBefore) {
                rig.buyInStore("gems");
                rig.answer(1);
            }
        }
        std::function<void()> mend = trouble.make(data.path());
        {
            ShopRig rig({}, {.profile = trouble.profile, .data = data.path()});
            rig.open();
            rig.settle();
            if (trouble.mended == BeforeThePurchase) mend();
            rig.buyInStore("gems");
            rig.answer(1);
            EXPECT_THAT(rig.signals, ElementsAre("bought gems"));
            if (trouble.mended == BeforeTheExit) mend();
            rig.host.wait(1s);
        }
        if (trouble.mended == AfterTheExit) mend();
        for (const int grants : {-1, 0}) {
            ShopRig rig({}, {.data = data.path()});
            rig.open();
            rig.settle();
            if (grants == 0) {
                EXPECT_THAT(rig.signals, IsEmpty());
            }
            EXPECT_EQ(rig.credits.getCredits("gem"), 110 + 10 * packs);
            EXPECT_EQ(rig.products.getPurchaseCount(*rig.products.getProduct("gems")), 1 + packs);
            EXPECT_THAT(rig.testStore().unfinished(), IsEmpty());
        }
    }
}

// A commit fails while the journal's place cannot even be looked at, so the saves' folder cannot be read for a while.
// Meanwhile a step earns coins and shows the promotion that the session stored, reading and writing it as the
// promotions do, and then the player buys a pack. Once the disk is back, the promotion is read afresh and the player
// earns coins again: the pack is granted once, and the promotion counts every showing.
TEST(ShopUnreadSave, APackBoughtAfterAPromotionIsReadWhileItsFolderCannotBeIsGrantedOnce) {
    const support::TemporaryDirectory data;
    std::atomic<bool> broken = false;
    support::FaultyCalls disk([&](support::FileCall call, const fs::path& path) {
        const bool journal = path.filename() == kJournalName;
        return broken && journal && (call == support::FileCall::Rename || call == support::FileCall::Status) ? EIO : 0;
    });
    const auto showPromotion = [](ShopRig& rig) {
        Json promo = rig.tables.readObject("promo");
        promo["shown"] = promo.value("shown", 0) + 1;
        rig.tables.write(promo, "promo");
    };
    {
        ShopRig rig({},
                    {.profile = host::Profile::Simulator, .data = data.path(), .fileCalls = &disk, .threadless = true});
        rig.open();
        rig.settle();
        showPromotion(rig);
        rig.settle();
        broken = true;
        rig.tables.write({{"taps", 1}}, "progress");
        rig.host.step();
        rig.credits.addCredits("coin");
        showPromotion(rig);
        rig.host.step();
        rig.buyInStore("gems");
        rig.answer(1);
        EXPECT_THAT(rig.signals, ElementsAre("bought gems"));
        broken = false;
        rig.host.step();
        showPromotion(rig);
        rig.host.step();
        rig.credits.addCredits("coin");
        rig.host.wait(1s);
    }
    for (const int launch : {1, 2}) {
        SCOPED_TRACE(fmt::format("launch {} after", launch));
        ShopRig rig({}, {.data = data.path()});
        rig.open();
        rig.settle();
        EXPECT_THAT(rig.signals, IsEmpty());
        EXPECT_EQ(rig.credits.getCredits("gem"), 10);
        EXPECT_EQ(rig.credits.getCredits("coin"), 2);
        EXPECT_EQ(rig.products.getPurchaseCount(*rig.products.getProduct("gems")), 1);
        EXPECT_THAT(rig.testStore().unfinished(), IsEmpty());
        EXPECT_EQ(rig.tables.readObject("promo"), Json({{"shown", 3}}));
    }
}

/// A step of play while the disk fails: one that stores the player's progress, then one that shows the promotion that
/// the session stored, read and written again as the promotions are, and then a pack bought in the store.
void playAStepAndBuy(ShopRig& rig, std::atomic<bool>& counting) {
    rig.tables.write({{"shown", 1}}, "promo");
    rig.settle();
    counting = true;
    rig.tables.write({{"taps", 1}}, "progress");
    rig.host.step();
    Json promo = rig.tables.readObject("promo");
    promo["shown"] = promo.value("shown", 0) + 1;
    rig.tables.write(promo, "promo");
    rig.host.step();
    rig.host.step();
    rig.buyInStore("gems");
    rig.answer(1);
}

// Each call of those steps fails in turn (every one in a soak, a share of them otherwise), once or from then on while
// the player plays on: the promotion that the session stored is never read as nothing, the pack is granted once and
// wholly, and saves that stay failing are told.
TEST(ShopUnreadSaveSoak, EachFailingCallOfAStepBeforeAPurchaseStillGrantsThePackOnce) {
    const int stride = std::getenv("FIESTORA_SOAK") != nullptr ? 1 : 13;
    for (const host::Profile profile : {host::Profile::Simulator, host::Profile::Phone}) {
        int stepCalls = 0;
        {
            const support::TemporaryDirectory data;
            std::atomic<bool> counting = false;
            support::FaultyCalls calls([&](support::FileCall, const fs::path& path) {
                if (counting && !support::isTestStoreFile(path)) ++stepCalls;
                return 0;
            });
            ShopRig rig({}, {.profile = profile, .data = data.path(), .fileCalls = &calls, .threadless = true});
            rig.open();
            rig.settle();
            playAStepAndBuy(rig, counting);
        }
        ASSERT_GT(stepCalls, 10);
        for (const bool lasting : {false, true}) {
            for (int failing = 1; failing <= stepCalls; failing += stride) {
                SCOPED_TRACE(fmt::format("call {} of {} fails{} on the {}", failing, stepCalls,
                                         lasting ? " from then on" : "",
                                         profile == host::Profile::Phone ? "phone" : "simulator"));
                const support::TemporaryDirectory data;
                std::atomic<bool> counting = false;
                int calls = 0;
                support::FaultyCalls disk([&](support::FileCall, const fs::path& path) {
                    if (!counting || support::isTestStoreFile(path)) return 0;
                    ++calls;
                    return calls == failing || (lasting && calls > failing) ? EIO : 0;
                });
                {
                    ShopRig rig({}, {.profile = profile, .data = data.path(), .fileCalls = &disk, .threadless = true});
                    int told = 0;
                    const engine::Subscription telling = rig.tables.whenSavesKeepFailing([&told] { ++told; });
                    rig.open();
                    rig.settle();
                    playAStepAndBuy(rig, counting);
                    EXPECT_THAT(rig.signals, ElementsAre("bought gems"));
                    rig.host.wait(1s);
                    rig.tables.write({{"taps", 2}}, "progress");
                    rig.host.wait(BVTableToDisk::kFailingSpell + 100ms);
                    if (lasting) {
                        EXPECT_EQ(told, 1);
                    }
                    counting = false;
                    rig.host.wait(1s);
                }
                for (const int launch : {1, 2}) {
                    SCOPED_TRACE(fmt::format("launch {} after", launch));
                    ShopRig rig({}, {.profile = profile, .data = data.path()});
                    rig.open();
                    rig.settle();
                    EXPECT_EQ(rig.credits.getCredits("gem"), 10);
                    EXPECT_EQ(rig.products.getPurchaseCount(*rig.products.getProduct("gems")), 1);
                    EXPECT_THAT(rig.testStore().unfinished(), IsEmpty());
                    EXPECT_EQ(rig.tables.readObject("promo"), Json({{"shown", 2}}));
                }
            }
        }
    }
}

}  // namespace
}  // namespace bvkit
