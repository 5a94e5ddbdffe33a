// Without a display the error text still reaches the user, on stderr.
#include "stage/ErrorBox.hpp"

#include "support/Environment.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace stage {
namespace {

TEST(ErrorBoxTest, FallsBackToStderrWithoutADisplay) {
    // No display, so that no box can open and wait for a click.
    const qubtest::ScopedEnvironment hidden({{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    testing::internal::CaptureStderr();
    const bool shown = showErrorBox("ROM has no sprite \"meteor\"");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(shown);
    EXPECT_NE(err.find("ROM has no sprite \"meteor\""), std::string::npos) << err;
}

} // namespace
} // namespace stage
