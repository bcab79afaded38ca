#include "host/StandIns/StandInFile.hpp"

#include <exception>
#include <utility>

#include "engine/Runtime.hpp"
#include "engine/core/Background.hpp"
#include "engine/core/Files.hpp"
#include "host/StandIns/StandInData.hpp"

namespace host {

StandInFile::StandInFile(engine::Runtime& runtime, std::string filename, Outcome outcome)
    : runtime_(runtime), filename_(std::move(filename)), outcome_(std::move(outcome)) {
    stepEnd_ = runtime.loop().subscribe<engine::StepEndEvent>([this](const engine::StepEndEvent& end) {
        ++stepEnds_;
        hear(end.leaving);
    });
}

StandInFile::~StandInFile() {
    // Those who would hear of it are going; the file has it all the same.
    for (const Write& write : writes_) {
        const std::string& failure = write.landed.get();
        if (!failure.empty()) logForgotten(runtime_, failure);
    }
}

int StandInFile::write(const engine::Json& record) {
    const std::shared_future<std::string> before =
        writes_.empty() ? std::shared_future<std::string>() : writes_.back().landed;
    std::function<std::string()> work = [&files = runtime_.files(), filename = filename_,
                                         text = engine::toJsonText(record), before]() -> std::string {
        if (before.valid()) before.wait();
        try {
            files.write(filename, engine::Directory::Documents, text);
            return {};
        } catch (const std::exception& error) {
            return error.what();
        }
    };
    // Without a thread to be had, it is written on this one when it is heard.
    writes_.push_back({.number = ++written_,
                       .stepEnds = stepEnds_,
                       .landed = runtime_.background().start<std::string>(std::move(work)).share()});
    return written_;
}

void StandInFile::afterWrites(engine::Callback then) {
    if (writes_.empty()) return then();
    writes_.back().then.push_back(std::move(then));
}

void StandInFile::hear(bool wait) {
    while (!writes_.empty()) {
        Write& first = writes_.front();
        // Begun before the previous step ended, it has been waited for by now by the driver and the test host.
        const bool due = stepEnds_ - first.stepEnds >= 2 && engine::isReady(first.landed);
        if (!wait && !due) return;
        const std::string failure = first.landed.get();
        const int number = first.number;
        const std::vector<engine::Callback> then = std::move(first.then);
        writes_.pop_front();
        if (!failure.empty()) logForgotten(runtime_, failure);
        outcome_(number, failure.empty(), writes_.empty());
        for (const engine::Callback& callback : then) {
            runtime_.loop().protect(callback);
        }
    }
}

}  // namespace host
