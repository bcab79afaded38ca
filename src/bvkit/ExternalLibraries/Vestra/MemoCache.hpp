/// The results of memoized methods. It keeps no table or instance alive.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "bvkit/ExternalLibraries/Vestra/Value.hpp"

namespace bvkit::vestra {

class MemoCache {
public:
    /// What `function` gave for these arguments before; otherwise calls it.
    Value call(const std::string& name, const Method& function, Instance& self, const Arguments& arguments);

private:
    struct Result {
        Value plain;
        std::weak_ptr<Table> table;
        std::weak_ptr<Instance> instance;
        /// The objects that the key names by address, which another object may take once they are gone.
        std::vector<std::weak_ptr<const void>> named;

        /// Nothing once the result or one of its arguments is gone.
        Value get() const;
    };

    void sweep();

    ByName<Result> results_;
    std::size_t sizeAfterSweep_ = 0;
};

}  // namespace bvkit::vestra
