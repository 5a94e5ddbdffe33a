// Without a display the error text still reaches the user, on stderr.
#include "stage/ErrorBox.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace stage {
namespace {

// Hides the display for the test's duration so that no box can open and wait for a click.
struct NoDisplay {
    NoDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            const char* v = std::getenv(name);
            saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    ~NoDisplay() {
        for (const auto& [name, value] : saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(ErrorBoxTest, FallsBackToStderrWithoutADisplay) {
    NoDisplay hidden;
    testing::internal::CaptureStderr();
    const bool shown = showErrorBox("ROM has no sprite \"meteor\"");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(shown);
    EXPECT_NE(err.find("ROM has no sprite \"meteor\""), std::string::npos) << err;
}

} // namespace
} // namespace stage
