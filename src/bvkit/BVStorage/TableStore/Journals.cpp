#include "bvkit/BVStorage/TableStore/Journals.hpp"

#include <algorithm>
#include <utility>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/TableStore/FileCommit.hpp"
#include "bvkit/BVStorage/TableStore/TextTable.hpp"

namespace bvkit {

using engine::Directory;

Journals::Journals(BVCore& core, TextTable& metadata) : core_(core), metadata_(metadata) {}

Journals::~Journals() = default;

bool Journals::isRecovered(Directory directory) const {
    const auto found = byDirectory_.find(directory);
    return found != byDirectory_.end() && found->second.complete;
}

bool Journals::isAnyIncomplete() const {
    return std::ranges::any_of(byDirectory_, [](const auto& journal) { return !journal.second.complete; });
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
    const bool complete = completeJournal(core_.runtime.files(), directory, inMetadata,
                                          [&hits](std::string hit) { hits.push_back(std::move(hit)); });
    // At the launch a journal that cannot be completed yet is tried again and again, as a lock is waited for.
    Journal& journal = byDirectory_[directory];
    if (complete || journal.failure != hits) {
        for (const std::string& hit : hits) {
            core_.errors.sendErrorHit(hit);
        }
    }
    journal = {.complete = complete, .failure = complete ? std::vector<std::string>() : std::move(hits)};
    return complete;
}

void Journals::forget(const std::set<Directory>& directories) {
    for (const Directory directory : directories) {
        byDirectory_.erase(directory);
    }
}

}  // namespace bvkit
