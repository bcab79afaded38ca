// The simulator's saves are files. A power cut at any moment of their writing keeps every step that was reported
// stored, and keeps each step whole: the shop's grant is one step of three records. So does a disk that refuses one of
// the calls of a step on the way: the step is stored again, and reported only then.
#include <cerrno>
#include <tuple>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "StorageRig.hpp"
#include "bvkit/BVStorage/BVTableToDisk.hpp"
#include "support/PowerCuts.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

using support::DiskModel;

const std::vector<std::string> kGrant{"BVCreditsFile.json", "BVProductsFile.json", "BVShopGranted.json"};
constexpr int kSteps = 3;

support::TestOptions simulatorOn(const std::filesystem::path& data, engine::FileCalls* calls = nullptr) {
    return {.profile = host::Profile::Simulator, .data = data, .fileCalls = calls};
}

void writeStep(BVTableToDisk& store, int step) {
    for (const std::string& name : kGrant) {
        store.write({{"step", step}}, name);
    }
}

/// The step that each record holds after a launch over `data`; -1 for one that is missing.
std::vector<int> stepsFound(const std::filesystem::path& data) {
    StorageRig rig(simulatorOn(data));
    BVTableToDisk store(rig.core());
    std::vector<int> steps;
    for (const std::string& name : kGrant) {
        const std::optional<engine::Json> record = store.read(name);
        steps.push_back(record ? record->value("step", -1) : -1);
    }
    return steps;
}

/// A call of the disk that fails once, in the second step: a full disk, a failing one.
struct Refusal {
    enum class Call { None, Write, SyncData, Close, Remove };
    const char* name;
    Call call = Call::None;
    /// The file that the call is about.
    std::string file;

    friend void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }
};

/// Passes the calls on to the power cuts' record, but fails one of them once it is armed, as the system would: a
/// short write, then no room; a sync or a close with an I/O error, after which the data may not be on the disk.
class RefusingOnce final : public engine::FileCalls {
public:
    RefusingOnce(support::PowerCuts& cuts, Refusal refusal) : cuts_(cuts), refusal_(std::move(refusal)) {}

    void arm() { armed_ = refusal_.call != Refusal::Call::None; }
    bool refused() const { return refused_; }

    int open(const std::filesystem::path& path, int flags, mode_t mode) override {
        const int descriptor = cuts_.open(path, flags, mode);
        if (descriptor >= 0 && path.filename() == refusal_.file) target_ = descriptor;
        return descriptor;
    }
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
        return cuts_.rename(from, to);
    }
    int remove(const std::filesystem::path& path) override {
        const bool refusing = armed_ && refusal_.call == Refusal::Call::Remove && path.filename() == refusal_.file;
        return refusing ? refuse(EIO) : cuts_.remove(path);
    }
    int makeFolder(const std::filesystem::path& path, mode_t mode) override { return cuts_.makeFolder(path, mode); }
    int removeFolder(const std::filesystem::path& path) override { return cuts_.removeFolder(path); }
    int syncFolder(const std::filesystem::path& folder) override { return cuts_.syncFolder(folder); }

private:
    bool refuses(Refusal::Call call, int descriptor) const {
        return armed_ && refusal_.call == call && descriptor == target_;
    }
    int refuse(int code) {
        armed_ = false;
        refused_ = true;
        errno = code;
        return -1;
    }

    support::PowerCuts& cuts_;
    Refusal refusal_;
    bool armed_ = false;
    bool refused_ = false;
    bool halfWritten_ = false;
    int target_ = -1;
};

const Refusal kRefusals[] = {
    {"none"},
    {"aShortWriteOfTheCredits", Refusal::Call::Write, "BVCreditsFile.json-new"},
    {"aFailedSyncOfTheCredits", Refusal::Call::SyncData, "BVCreditsFile.json-new"},
    {"aFailedCloseOfTheCredits", Refusal::Call::Close, "BVCreditsFile.json-new"},
    {"aFailedSyncOfTheJournal", Refusal::Call::SyncData, "BVTableToDiskJournal.json-new"},
    {"aFailedRemovalOfTheJournal", Refusal::Call::Remove, "BVTableToDiskJournal.json"},
};

class TableStorePowerCut : public testing::TestWithParam<std::tuple<DiskModel, Refusal>> {};

TEST_P(TableStorePowerCut, KeepsEveryStepReportedStoredAndEachStepWhole) {
    const auto& [model, refusal] = GetParam();
    const support::TemporaryDirectory data;
    {
        StorageRig rig(simulatorOn(data.path()));
        BVTableToDisk store(rig.core());
        writeStep(store, 0);
    }
    support::PowerCuts cuts(data.path());
    RefusingOnce calls(cuts, refusal);
    // The number of calls made when each step was reported stored.
    std::vector<std::size_t> reportedAt;
    {
        StorageRig rig(simulatorOn(data.path(), &calls));
        BVTableToDisk store(rig.core());
        for (int step = 1; step <= kSteps; ++step) {
            if (step == 2) calls.arm();
            writeStep(store, step);
            store.whenStored([&] { reportedAt.push_back(cuts.calls()); });
            rig.step();
            rig.step();
        }
        ASSERT_EQ(reportedAt.size(), kSteps);
        EXPECT_EQ(calls.refused(), refusal.call != Refusal::Call::None);
    }
    const std::vector<support::CrashState> states = cuts.states(model);
    ASSERT_GT(states.size(), 3 * kSteps);
    const support::TemporaryDirectory after;
    for (const support::CrashState& state : states) {
        const int reported =
            static_cast<int>(std::ranges::count_if(reportedAt, [&](std::size_t at) { return at <= state.calls; }));
        SCOPED_TRACE(fmt::format("cut after {} calls, the last \"{}\", with step {} reported stored", state.calls,
                                 state.lastCall, reported));
        state.applyTo(after.path());
        const std::vector<int> found = stepsFound(after.path());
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

INSTANTIATE_TEST_SUITE_P(Models, TableStorePowerCut,
                         testing::Combine(testing::Values(DiskModel::StrictPosix, DiskModel::Ext4Ordered),
                                          testing::ValuesIn(kRefusals)),
                         [](const testing::TestParamInfo<std::tuple<DiskModel, Refusal>>& param) {
                             return support::nameOf(std::get<0>(param.param)) + "_" + std::get<1>(param.param).name;
                         });

}  // namespace
}  // namespace bvkit
