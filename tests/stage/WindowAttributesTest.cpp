// The "--window-" options: accepted values override, everything malformed is one warning and changes nothing.
#include "stage/WindowAttributes.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace stage {
namespace {

// Later options replace earlier ones, so the empty title at the end wins over the Cyrillic one
// before it; arguments without the "--window-" prefix, such as "--verbose" and the file name, pass
// with no warning.
TEST(WindowAttributesTest, AcceptedOptionsOverride) {
    WindowAttributes a;
    a.title = "Orvane";
    a.context.background = 0x1A1C2C;
    // The title keeps everything after the first "=", a second "=" included, and x may be
    // negative.
    const std::vector<std::string> args = {
        "--window-width=1024",
        "--window-height=768",
        "--window-title=Орвейн = 2",
        "--window-x=-20",
        "--window-fullscreen=true",
        "--window-resizable=0",
        "--window-frameRate=30",
        "--window-vsync=1",
        "--window-background=0xFF8000",
        "--verbose",
        "game.rom",
        "--window-title=",
    };
    std::ostringstream warnings;
    a.parseArguments(args, warnings);
    EXPECT_EQ(warnings.str(), "");
    EXPECT_EQ(a.width, 1024);
    EXPECT_EQ(a.height, 768);
    EXPECT_EQ(a.x, -20);
    // y is never given, so it stays unset.
    EXPECT_FALSE(a.y.has_value());
    EXPECT_TRUE(a.fullscreen);
    EXPECT_FALSE(a.resizable);
    EXPECT_EQ(a.frameRate, 30);
    EXPECT_TRUE(a.context.vsync);
    // The value after "0x" is read as hexadecimal and may reach 0xFFFFFF, the highest 24-bit
    // colour.
    EXPECT_EQ(a.context.background, 0xFF8000u);
    EXPECT_EQ(a.title, "");
}

// No escapes or format codes are interpreted: "%s" and the backslash-n pair come through
// unchanged.
TEST(WindowAttributesTest, TitleIsPlainText) {
    WindowAttributes a;
    std::ostringstream warnings;
    const std::vector<std::string> args = {"--window-title=Орвейн = 2 %s \\n"};
    a.parseArguments(args, warnings);
    EXPECT_EQ(a.title, "Орвейн = 2 %s \\n");
}

TEST(WindowAttributesTest, MalformedOptionsWarnOnceAndChangeNothing) {
    // Each entry is missing its value, empty, not a whole decimal number, out of range (zero,
    // negative, too many digits, above 0xFFFFFF), spelled other than the accepted "true"/"1"
    // forms, or names an option that isn't accepted.
    const char* bad[] = {
        "--window-width",
        "--window-width=",
        "--window-width=12px",
        "--window-width=0",
        "--window-width=99999999",
        "--window-width= 800",
        "--window-height=-600",
        "--window-frameRate=0",
        "--window-fullscreen=yes",
        "--window-vsync=TRUE",
        "--window-background=#GG0000",
        "--window-background=0x1000000",
        "--window-background=-1",
        "--window-colour=red",
        "--window-=1",
        "--window-x=1.5",
        "--window-colorDepth=8",
        "--window-width=99999999999999999999999",
    };
    for (const char* arg : bad) {
        // A fresh object for each argument, compared with a copy taken before parsing, so one
        // entry's effect cannot hide another's.
        WindowAttributes a;
        const WindowAttributes before = a;
        std::ostringstream warnings;
        const std::vector<std::string> args = {arg};
        a.parseArguments(args, warnings);
        const std::string w = warnings.str();
        // Exactly one line of warning per bad argument, and that line quotes the argument
        // verbatim.
        EXPECT_EQ(std::count(w.begin(), w.end(), '\n'), 1) << arg << ": " << w;
        EXPECT_NE(w.find(arg), std::string::npos) << w;
        EXPECT_EQ(a.width, before.width) << arg;
        EXPECT_EQ(a.height, before.height) << arg;
        EXPECT_EQ(a.frameRate, before.frameRate) << arg;
        EXPECT_EQ(a.fullscreen, before.fullscreen) << arg;
        EXPECT_EQ(a.context.background, before.context.background) << arg;
        EXPECT_EQ(a.x, before.x) << arg;
        EXPECT_EQ(a.context.colorDepth, before.context.colorDepth) << arg;
    }
}

TEST(WindowAttributesTest, ArgvSkipsTheProgramName) {
    WindowAttributes a;
    // As with main's argv, entry 0 is taken as the program name and skipped, so with argc 2 only
    // "--window-width=320" is read.
    const char* argv[] = {"--window-width=640", "--window-width=320", nullptr};
    std::ostringstream warnings;
    a.parseArguments(2, argv, warnings);
    EXPECT_EQ(a.width, 320);
}

} // namespace
} // namespace stage
