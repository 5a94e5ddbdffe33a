// The five standard commands typed into the console on the shipped ROM, and what each prints.
#include "qub/features/devtools/console/ConsoleFixture.hpp"
#include "qub/features/devtools/console/stdcmds/About.hpp"
#include "qub/features/devtools/console/stdcmds/Clear.hpp"
#include "qub/features/devtools/console/stdcmds/Help.hpp"
#include "qub/features/devtools/console/stdcmds/LSRom.hpp"
#include "qub/features/devtools/console/stdcmds/Quit.hpp"
#include "qub/rom/Rom.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using namespace consoletest;
using Lines = std::vector<std::u16string>;

// Types the line into the open console and returns what it printed.
Lines runTyped(const ConsoleEngine& e, std::u16string_view line) {
    // Only lines appended after this size are returned. For example, with 3 lines already logged
    // and about adding 8, the result is elements 3 to 10.
    const std::size_t before = e.scene().log.size();
    e.type(line);
    e.enter();
    const auto& log = e.scene().log;
    // A command that empties the log leaves it shorter than before, so nothing can be sliced out
    // of it.
    if (log.size() < before) return {}; // cleared
    return Lines(log.begin() + static_cast<std::ptrdiff_t>(before), log.end());
}

TEST(StandardCommandsTest, NamesAndDescriptions) {
    using namespace qub::features::devtools::console::stdcmds;
    auto e = bootConsole();
    // Each freshly made command is paired with its expected name and description. The loop checks
    // both the new object and the instance bootConsole already registered under that name.
    const std::vector<std::pair<std::shared_ptr<qub::features::devtools::console::ConsoleCommand>,
                                std::pair<std::string, std::string>>>
        table = {
            {std::make_shared<About>(), {"about", "About QUB"}},
            {std::make_shared<Clear>(nullptr), {"clear", "Clear console"}},
            {std::make_shared<Help>(), {"help", "Commands help"}},
            {std::make_shared<LSRom>(), {"lsrom", "List contents of the ROM"}},
            {std::make_shared<Quit>(), {"quit", "Terminate the programm"}},
        };
    for (const auto& [command, expected] : table) {
        EXPECT_EQ(command->command, expected.first);
        EXPECT_EQ(command->info, expected.second);
        // at throws if bootConsole registered no command of that name, which fails the test.
        EXPECT_EQ(e.feature()->console->commands.at(expected.first)->info, expected.second);
    }
}

TEST(StandardCommandsTest, AboutTellsVersionPlatformResolutionAndPalette) {
    auto e = bootConsole();
    // The console must be opened with the backquote key before typed lines reach it.
    e.backquote();
    const Lines expected = {u"Version:",    u" 0.1.0",   u"Platform:", u" Memory",
                            u"Resolution:", u" 256x320", u"Palette:",  u" 17 colors"};
    EXPECT_EQ(runTyped(e, u"about"), expected);
    // About ignores any words after its name.
    EXPECT_EQ(runTyped(e, u"about and more words"), expected);
    const auto rows = screen(e.scene());
    // The prompt sits on row 39, so the eight lines of the latest output fill rows 31 to 38
    // directly above it.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(rows[31 + i], expected[i]) << "bottom-aligned above the prompt";
    EXPECT_EQ(rows[39], u">_");
}

TEST(StandardCommandsTest, HelpListsEveryCommandOnceWithItsDescription) {
    auto e = bootConsole();
    e.backquote();
    const Lines lines = runTyped(e, u"help");
    // Help prints two lines per command, the name with a colon and then the description after a
    // space: 5 commands give 10 lines. The set ignores order, so only the pairing is checked.
    ASSERT_EQ(lines.size(), 10u);
    std::set<std::pair<std::u16string, std::u16string>> pairs;
    for (std::size_t i = 0; i < lines.size(); i += 2) pairs.insert({lines[i], lines[i + 1]});
    const std::set<std::pair<std::u16string, std::u16string>> expected = {
        {u"about:", u" About QUB"},
        {u"clear:", u" Clear console"},
        {u"help:", u" Commands help"},
        {u"lsrom:", u" List contents of the ROM"},
        {u"quit:", u" Terminate the programm"},
    };
    EXPECT_EQ(pairs, expected);

    // A command registered again under a taken name is listed once, with the new description.
    auto again = std::make_shared<qub::features::devtools::console::stdcmds::Help>();
    again->info = "Help again";
    // Registering under the taken name "help" replaces the old entry, so the count stays at five
    // commands.
    e.feature()->console->addCommand(again);
    const Lines after = runTyped(e, u"help");
    ASSERT_EQ(after.size(), 10u);
    for (std::size_t i = 0; i < after.size(); i += 2)
        if (after[i] == u"help:") {
            EXPECT_EQ(after[i + 1], u" Help again");
        }
}

TEST(StandardCommandsTest, LsromListsTheCategoriesInOrderWithTheirNames) {
    auto e = bootConsole();
    e.backquote();
    // Each category prints "name (count)" and then its entries, each after a space. Entries come
    // in string order, so " 100" precedes " 50".
    const Lines sounds = {u" big_explosion", u" coin", u" explosion", u" menu", u" nasa"};
    Lines expected = {u"audioData (5)"};
    expected.insert(expected.end(), sounds.begin(), sounds.end());
    expected.push_back(u"audioBuffers (5)");
    expected.insert(expected.end(), sounds.begin(), sounds.end());
    for (const char16_t* line :
         {u"sprites (13)", u" 100",          u" 200",    u" 50",          u" bomb",     u" earth",    u" earth_deb_1",
          u" earth_deb_2", u" earth_deb_3",  u" meteor", u" ore",         u" sat_bomb", u" sat_fire", u" sat_laser",
          u"tilesets (2)", u" font:russian", u" ui",     u"tilemaps (1)", u" ui",       u"fonts (1)", u" russian"})
        expected.push_back(line);
    // The data map is empty: not even its name.
    EXPECT_EQ(runTyped(e, u"lsrom"), expected);

    // Without a ROM each category says so.
    e.qub->rom = nullptr;
    EXPECT_EQ(runTyped(e, u"lsrom"), (Lines{u"audioData NONE", u"audioBuffers NONE", u"sprites NONE", u"tilesets NONE",
                                            u"tilemaps NONE", u"fonts NONE", u"data NONE"}));
    // With no ROM, "palette" is not among the seven listed category names and gives nullopt.
    EXPECT_EQ(qub::features::devtools::console::stdcmds::LSRom::entryNames(*e.qub, "palette"), std::nullopt);
}

TEST(StandardCommandsTest, ClearEmptiesTheLogAndThePromptIsRedrawnEmpty) {
    auto e = bootConsole();
    e.backquote();
    runTyped(e, u"about");
    // Clear prints nothing; runTyped returns empty through its shrunk-log branch.
    EXPECT_EQ(runTyped(e, u"clear"), Lines{});
    EXPECT_TRUE(e.scene().log.empty());
    const auto rows = screen(e.scene());
    // Rows 0 to 38 are blank and only the prompt is drawn, on row 39.
    for (int y = 0; y < 39; ++y) EXPECT_EQ(rows[static_cast<std::size_t>(y)], u"") << "row " << y;
    EXPECT_EQ(rows[39], u">_");
}

TEST(StandardCommandsTest, QuitEndsTheProgramWithCodeZero) {
    // In the threadsafe style the child re-runs the test binary, so each child boots its own
    // engine from scratch.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char16_t* line : {u"quit", u"quit now please"}) {
        // Quit must end the process with code 0, with or without extra words. If it returns
        // instead, the std::exit(3) below makes the expectation fail.
        EXPECT_EXIT(
            {
                auto e = bootConsole();
                e.backquote();
                runTyped(e, line);
                std::exit(3); // not reached
            },
            testing::ExitedWithCode(0), "");
    }
}

} // namespace
