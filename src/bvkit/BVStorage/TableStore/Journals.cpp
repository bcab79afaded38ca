/*
 * Completes a directory's journal and remembers in `recovered_` that this is done, until a commit
 * makes it doubtful again. `recover` does not consult that set itself, so a caller that wants to
 * avoid a second try asks `isRecovered` first.
 */
#include "bvkit/BVStorage/TableStore/Journals.hpp"

#include <string>
#include <utility>
#include <vector>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/TableStore/FileCommit.hpp"
#include "bvkit/BVStorage/TableStore/TextTable.hpp"

namespace bvkit {

using engine::Directory;

Journals::Journals(BVCore& core, TextTable& metadata) : core_(core), metadata_(metadata) {}

Journals::~Journals() = default;

bool Journals::isRecovered(Directory directory) const {
    return recovered_.contains(directory);
}

bool Journals::recover(Directory directory) {
    std::vector<std::string> hits;
    const NameBackend inMetadata = [&](const std::string& module, const std::vector<std::string>& placed) {
        return metadata_.use(directory, [&] {
            for (const std::string& filename : placed) {
                metadata_.save(filename, module);
            }
        });
    };
    // The hits are gathered, not sent at once, because `report` compares those of the whole try
    // with the last failed one.
    const bool complete = completeJournal(
        core_.runtime.files(), directory, inMetadata, [&hits](std::string hit) { hits.push_back(std::move(hit)); },
        settingAside_);
    // At the launch a journal that cannot be completed yet is tried again and again, as a lock is waited for.
    failures_[directory].report(core_.errors, std::move(hits), !complete);
    // An incomplete journal leaves the directory out, so `isRecovered` does not turn true for it.
    if (complete) recovered_.insert(directory);
    return complete;
}

void Journals::forget(const std::set<Directory>& directories) {
    for (const Directory directory : directories) {
        recovered_.erase(directory);
    }
}

}  // namespace bvkit
