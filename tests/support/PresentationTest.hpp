/// A fixture for whatever is built from styles and contents: a test host with the library started on it.
#pragma once

#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVLibraryConfig.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "bvkit/BVText/BVBitmapText.hpp"
#include "support/TestHost.hpp"

namespace support {

class PresentationTest : public testing::Test {
protected:
    explicit PresentationTest(const TestOptions& options = {}) : host(options) {
        bvkit::installBitmapText(host.runtime().assets());
    }

    template <typename T>
    engine::Ref<T> show(engine::Ref<T> node) {
        return host.stage().insert(std::move(node));
    }

    /// The text of the error that `work` throws; empty when it throws none.
    static std::string errorOf(const std::function<void()>& work) {
        try {
            work();
        } catch (const engine::Error& error) {
            return error.what();
        }
        return {};
    }

    TestHost host;
    bvkit::BVLibrary library{host.runtime(), {}};
    bvkit::BVCore& core = library.core();
    bvkit::BVStyle& style = library.style();
};

/// Matches a box with these edges, but for rounding.
inline auto IsBox(double xMin, double yMin, double xMax, double yMax) {
    const auto near = [](double edge) { return testing::DoubleNear(edge, 1e-6); };
    return testing::FieldsAre(near(xMin), near(yMin), near(xMax), near(yMax));
}

}  // namespace support
