// A power cut at any moment of the saves' writing keeps every step that was reported stored, and keeps each step
// whole: the shop's grant is one step of three records. The simulator's saves are files; the phone's are rows of two
// databases, written and synced by SQLite, which a cut never leaves malformed. So does a disk that refuses one of the
// calls of a step on the way: the step is stored again, and reported only then.
#include <atomic>
#include <cerrno>
#include <tuple>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../StorageRig.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "support/FaultyCalls.hpp"
#include "support/PowerCuts.hpp"
#include "support/SqliteFileCalls.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

using support::DiskModel;

const std::vector<std::string> kGrant{"BVCreditsFile.json", "BVProductsFile.json", "BVShopGranted.json"};
constexpr int kSteps = 3;

support::TestOptions on(host::Profile profile, const std::filesystem::path& data, engine::FileCalls* calls = nullptr,
                        bool threaded = false) {
    return {.profile = profile, .data = data, .fileCalls = calls, .threadless = calls != nullptr && !threaded};
}

void writeStep(BVTableToDisk& store, int step) {
    for (const std::string& name : kGrant) {
        store.write({{"step", step}}, name);
    }
}

/// A call of the disk that fails, in the second step: a full disk, a failing one.
struct Refusal {
    enum class Call { None, Write, SyncData, Close, Rename, Remove };
    const char* name;
    Call call = Call::None;
    /// The file that the call is about.
    std::string file;
    /// How many times in a row.
    int times = 1;

    friend void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }
};

/// Passes the calls on to the power cuts' record, but fails one of them once it is armed, as the system would: a
/// short write, then no room; a sync or a close with an I/O error, after which the data may not be on the disk.
class Refusing final : public engine::FileCalls {
public:
    Refusing(support::PowerCuts& cuts, Refusal refusal) : cuts_(cuts), refusal_(std::move(refusal)) {}

    void arm() {
        left_ = refusal_.times;
        armed_ = refusal_.call != Refusal::Call::None;
    }
    bool refused() const { return refused_; }

    int open(const std::filesystem::path& path, int flags, mode_t mode) override {
        const int descriptor = cuts_.open(path, flags, mode);
        if (descriptor >= 0 && path.filename() == refusal_.file) target_ = descriptor;
        return descriptor;
    }
    ssize_t writeAt(int descriptor, const void* data, std::size_t size, off_t offset) override {
        return cuts_.writeAt(descriptor, data, size, offset);
    }
    int truncate(int descriptor, off_t size) override { return cuts_.truncate(descriptor, size); }
    ssize_t write(int descriptor, const void* data, std::size_t size) override {
        if (!refuses(Refusal::Call::Write, descriptor)) return cuts_.write(descriptor, data, size);
        if (!halfWritten_ && size > 1) {
            halfWritten_ = true;
            return cuts_.write(descriptor, data, size / 2);
        }
        return refuse(ENOSPC);
    }
    int syncData(int descriptor) override {
        return refuses(Refusal::Call::SyncData, descriptor) ? refuse(EIO) : cuts_.syncData(descriptor);
    }
    int close(int descriptor) override {
        const bool refusing = refuses(Refusal::Call::Close, descriptor);
        if (descriptor == target_) target_ = -1;
        const int closed = cuts_.close(descriptor);
        return refusing ? refuse(EIO) : closed;
    }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        const bool refusing = armed_ && refusal_.call == Refusal::Call::Rename && to.filename() == refusal_.file;
        return refusing ? refuse(EIO) : cuts_.rename(from, to);
    }
    int remove(const std::filesystem::path& path) override {
        const bool refusing = armed_ && refusal_.call == Refusal::Call::Remove && path.filename() == refusal_.file;
        return refusing ? refuse(EIO) : cuts_.remove(path);
    }
    int makeFolder(const std::filesystem::path& path, mode_t mode) override { return cuts_.makeFolder(path, mode); }
    int removeFolder(const std::filesystem::path& path) override { return cuts_.removeFolder(path); }
    int syncFolder(const std::filesystem::path& folder) override { return cuts_.syncFolder(folder); }
    void waitForLock(std::chrono::milliseconds time) override { cuts_.waitForLock(time); }

private:
    bool refuses(Refusal::Call call, int descriptor) const {
        return armed_ && refusal_.call == call && descriptor == target_;
    }
    int refuse(int code) {
        armed_ = --left_ > 0;
        refused_ = true;
        errno = code;
        return -1;
    }

    support::PowerCuts& cuts_;
    Refusal refusal_;
    // A commit on a thread of its own makes its calls there.
    std::atomic<bool> armed_ = false;
    std::atomic<bool> refused_ = false;
    std::atomic<bool> halfWritten_ = false;
    std::atomic<int> target_ = -1;
    std::atomic<int> left_ = 0;
};

const Refusal kRefusals[] = {
    {"none"},
    {"aShortWriteOfTheCredits", Refusal::Call::Write, "BVCreditsFile.json-new"},
    {"aFailedSyncOfTheCredits", Refusal::Call::SyncData, "BVCreditsFile.json-new"},
    {"aFailedCloseOfTheCredits", Refusal::Call::Close, "BVCreditsFile.json-new"},
    {"aFailedSyncOfTheJournal", Refusal::Call::SyncData, "BVTableToDiskJournal.json-new"},
    // The step fails, and the next writes the same names again.
    {"aJournalThatCannotBeSynced", Refusal::Call::SyncData, "BVTableToDiskJournal.json-new", 2},
    {"aFailedRemovalOfTheJournal", Refusal::Call::Remove, "BVTableToDiskJournal.json"},
    {"aFailedMoveOfTheJournal", Refusal::Call::Rename, "BVTableToDiskJournal.json"},
    {"aFailedMoveOfTheCredits", Refusal::Call::Rename, "BVCreditsFile.json"},
};

using Cut = std::tuple<host::Profile, DiskModel, Refusal>;

/// Cuts the power at every moment of the steps' commits, on the frame's thread or on their own, and launches the store
/// over what each cut leaves.
void cutAtEveryMoment(host::Profile profile, DiskModel model, const Refusal& refusal, bool threaded) {
    const support::TemporaryDirectory data;
    {
        StorageRig rig(on(profile, data.path()));
        BVTableToDisk store(rig.core());
        writeStep(store, 0);
    }
    support::PowerCuts cuts(data.path());
    Refusing calls(cuts, refusal);
    // The number of calls made when each step was reported stored.
    std::vector<std::size_t> reportedAt;
    {
        StorageRig rig(on(profile, data.path(), &calls, threaded));
        BVTableToDisk store(rig.core());
        for (int step = 1; step <= kSteps; ++step) {
            if (step == 2) calls.arm();
            writeStep(store, step);
            store.whenStored([&] { reportedAt.push_back(cuts.calls()); });
            rig.step();
            rig.step();
            // The frame goes on, and reads, while a commit of its own thread runs.
            for (int frames = 0; threaded && std::cmp_less(reportedAt.size(), step) && frames < 100000; ++frames) {
                EXPECT_TRUE(store.read(kGrant.front()));
                rig.step();
            }
        }
        ASSERT_EQ(reportedAt.size(), kSteps);
        EXPECT_EQ(calls.refused(), refusal.call != Refusal::Call::None);
    }
    const std::vector<support::CrashState> states = cuts.states(model);
    ASSERT_GT(states.size(), 3 * kSteps);
    testing::Test::RecordProperty("states", static_cast<int>(states.size()));
    // Where the states were recorded: a database's journal names the journal of the commit over both of them by its
    // whole path.
    const std::filesystem::path& after = data.path();
    for (const support::CrashState& state : states) {
        const int reported =
            static_cast<int>(std::ranges::count_if(reportedAt, [&](std::size_t at) { return at <= state.calls; }));
        SCOPED_TRACE(fmt::format("cut after {} calls, the last \"{}\", with step {} reported stored", state.calls,
                                 state.lastCall, reported));
        state.applyTo(after);
        EXPECT_THAT(support::malformedDatabases(after), testing::IsEmpty());
        const std::vector<int> found = stepsFound(profile, after, kGrant);
        EXPECT_EQ(std::ranges::count(found, found.front()), kGrant.size())
            << "a step split: " << fmt::format("{}", fmt::join(found, ", "));
        EXPECT_GE(found.front(), reported) << [&] {
            std::string listing;
            for (const auto& [name, text] : state.files)
                listing += name + ": " + text.substr(0, 60) + "\n";
            return listing;
        }();
    }
}

class TableStorePowerCut : public testing::TestWithParam<Cut> {};

TEST_P(TableStorePowerCut, KeepsEveryStepReportedStoredAndEachStepWhole) {
    const auto& [profile, model, refusal] = GetParam();
    cutAtEveryMoment(profile, model, refusal, false);
}

class ThreadedCommitPowerCut : public testing::TestWithParam<support::ProfileOnDisk> {};

TEST_P(ThreadedCommitPowerCut, KeepsEveryStepReportedStoredAndEachStepWhole) {
    const auto& [profile, model] = GetParam();
    cutAtEveryMoment(profile, model, kRefusals[0], true);
}

INSTANTIATE_TEST_SUITE_P(Models, ThreadedCommitPowerCut,
                         testing::Combine(testing::Values(host::Profile::Simulator, host::Profile::Phone),
                                          testing::ValuesIn(support::kDiskModels)),
                         [](const auto& cut) { return support::nameOf(cut.param); });

/// A failing disk fails one call of the store's: an I/O error at any call, no room at a call that writes, a read or
/// write that does half of what it is asked, or a write that is lost although it was told done.
struct Fault {
    const char* name;
    int code;
    bool (*fails)(support::FileCall call);

    friend void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }
};

bool anyCall(support::FileCall /*call*/) {
    return true;
}

bool writing(support::FileCall call) {
    using support::FileCall;
    return call == FileCall::Write || call == FileCall::WriteAt || call == FileCall::Truncate ||
           call == FileCall::SyncData;
}

bool readingOrWriting(support::FileCall call) {
    using support::FileCall;
    return call == FileCall::Read || call == FileCall::ReadAt || call == FileCall::Write || call == FileCall::WriteAt;
}

bool writingAFile(support::FileCall call) {
    return call == support::FileCall::Write;
}

const Fault kFaults[] = {{"anIOError", EIO, anyCall},
                         {"noRoom", ENOSPC, writing},
                         {"aShortReadOrWrite", support::FaultyCalls::kShort, readingOrWriting}};
/// The databases' pages are SQLite's to check: this is the text of the simulator's files.
const Fault kLostWrite{"aLostWrite", support::FaultyCalls::kLost, writingAFile};

/// Launches the store over `data` and reads the grant, as a launch does, then stores the next step of what it read,
/// with every call going through `calls`; the application leaves after two frames. Gives whether the step was reported
/// stored.
bool launchAndGrant(host::Profile profile, const std::filesystem::path& data, engine::FileCalls& calls, bool threaded) {
    StorageRig rig(on(profile, data, &calls, threaded));
    bool stored = false;
    {
        BVTableToDisk store(rig.core());
        // As a grant does, each record goes on from what was read of it: one read around would start it afresh.
        for (const std::string& name : kGrant) {
            const std::optional<engine::Json> record = store.read(name);
            store.write({{"step", (record ? record->value("step", -1) : -1) + 1}}, name);
        }
        store.whenStored([&] { stored = true; });
        rig.step();
        rig.step();
        store.commit();
    }
    return stored;
}

using FailingCall = std::tuple<host::Profile, Fault, bool>;

class FailingCallOfAGrant : public testing::TestWithParam<FailingCall> {};

// Each call in turn of a launch's reads and of a grant's commit fails once: the grant is stored whole or not at all,
// and for certain once it was reported stored; the step before it is never lost.
TEST_P(FailingCallOfAGrant, LosesNothingAndSplitsNothing) {
    const auto& [profile, fault, threaded] = GetParam();
    const support::TemporaryDirectory folder;
    const std::filesystem::path prepared = folder.path() / "prepared";
    {
        StorageRig rig(on(profile, prepared));
        BVTableToDisk store(rig.core());
        writeStep(store, 0);
    }
    std::vector<support::FileCall> calls;
    support::FaultyCalls counting([&](support::FileCall call, const std::filesystem::path&) {
        calls.push_back(call);
        return 0;
    });
    {
        const std::filesystem::path data = folder.path() / "counted";
        std::filesystem::copy(prepared, data);
        ASSERT_TRUE(launchAndGrant(profile, data, counting, threaded));
    }
    int failed = 0;
    for (std::size_t nth = 0; nth < calls.size(); ++nth) {
        if (!fault.fails(calls[nth])) continue;
        const std::filesystem::path data = folder.path() / std::to_string(nth);
        std::filesystem::copy(prepared, data);
        std::size_t made = 0;
        bool hit = false;
        support::FaultyCalls failing([&](support::FileCall call, const std::filesystem::path&) {
            if (made++ != nth || !fault.fails(call)) return 0;
            hit = true;
            return fault.code;
        });
        const bool reported = launchAndGrant(profile, data, failing, threaded);
        failed += hit ? 1 : 0;
        SCOPED_TRACE(fmt::format("call {} of {} ({}) failed, the grant {}reported stored", nth + 1, calls.size(),
                                 support::nameOf(calls[nth]), reported ? "" : "not "));
        const std::vector<int> found = stepsFound(profile, data, kGrant);
        EXPECT_EQ(std::ranges::count(found, found.front()), kGrant.size())
            << "a step split: " << fmt::format("{}", fmt::join(found, ", "));
        EXPECT_THAT(found.front(), testing::AnyOf(reported ? 1 : 0, 1));
        std::filesystem::remove_all(data);
    }
    RecordProperty("failed calls", fmt::format("{} of {}", failed, calls.size()));
    EXPECT_GT(failed, 0);
}

std::string nameOfCall(const testing::TestParamInfo<FailingCall>& failing) {
    const auto& [profile, fault, threaded] = failing.param;
    return fmt::format("{}_{}_{}", profile == host::Profile::Phone ? "Phone" : "Simulator", fault.name,
                       threaded ? "threaded" : "onTheFrame");
}

INSTANTIATE_TEST_SUITE_P(Profiles, FailingCallOfAGrant,
                         testing::Combine(testing::Values(host::Profile::Simulator, host::Profile::Phone),
                                          testing::ValuesIn(kFaults), testing::Bool()),
                         nameOfCall);
INSTANTIATE_TEST_SUITE_P(LostWrites, FailingCallOfAGrant,
                         testing::Combine(testing::Values(host::Profile::Simulator), testing::Values(kLostWrite),
                                          testing::Bool()),
                         nameOfCall);

std::string nameOf(const testing::TestParamInfo<Cut>& cut) {
    const auto& [profile, model, refusal] = cut.param;
    return support::nameOf(support::ProfileOnDisk{profile, model}) + "_" + refusal.name;
}

// The refusals name the simulator's files; the phone's calls are SQLite's, which reports its own.
INSTANTIATE_TEST_SUITE_P(Models, TableStorePowerCut,
                         testing::Combine(testing::Values(host::Profile::Simulator),
                                          testing::ValuesIn(support::kDiskModels), testing::ValuesIn(kRefusals)),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(PhoneModels, TableStorePowerCut,
                         testing::Combine(testing::Values(host::Profile::Phone),
                                          testing::ValuesIn(support::kDiskModels), testing::Values(kRefusals[0])),
                         nameOf);

}  // namespace
}  // namespace bvkit
