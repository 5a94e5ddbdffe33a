// The console's screen and line editor: keys, the prompt and its cursor, the log cut into rows, clearing.
#include "qub/features/devtools/console/ConsoleScene.hpp"

#include "qub/Utf.hpp"
#include "qub/features/devtools/console/ConsoleCommand.hpp"
#include "qub/features/devtools/console/ConsoleFixture.hpp"
#include "qub/input/KeyboardEvent.hpp"
#include "qub/tiles/TilemapCell.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace consoletest;
using qub::features::devtools::console::ConsoleCommand;
using qub::input::KeyboardEvent;

// Records every line it is run with, its arguments joined by "|".
class Recorder : public ConsoleCommand {
  public:
    // Registers under the name "rec".
    Recorder() : ConsoleCommand("rec", "Records its runs") {}
    std::vector<std::u16string> runs;
    void run(const std::vector<std::u16string>& args, qub::QUB&, Console&) override {
        std::u16string joined;
        // No separator goes before the first argument: {"a", "b"} joins to "a|b", and no arguments
        // give "".
        for (const auto& a : args) joined += (joined.empty() ? u"" : u"|") + a;
        runs.push_back(joined);
    }
};

// A scene of its own, on an engine with only the font: the handler is called directly, as the engine does.
struct SceneOnly {
    // The engine has only the font feature, so no console feature interferes. The console and
    // scene are built here, and the recorder is added as a command.
    SceneOnly(int width = 256, int height = 320)
        : engine(bootConsole(qubtest::shippedRom(), width, height,
                             {qub::featureClass<qub::features::fonts::KernalFont>()})),
          console(std::make_shared<Console>(*engine.qub)), scene(std::make_shared<ConsoleScene>(*engine.qub, console)),
          recorder(std::make_shared<Recorder>()) {
        console->addCommand(recorder);
    }
    void send(const std::vector<KeyboardEvent>& events) const {
        // Events go straight to the scene's keyboard handler, bypassing the keyboard and the
        // feature's backquote toggle.
        for (const auto& e : events) scene->keyboardEvent(e);
    }
    // The prompt is always the bottom row, vTiles - 1.
    [[nodiscard]] std::u16string prompt() const { return rowText(*scene, scene->consoleText->vTiles - 1); }

    ConsoleEngine engine;
    std::shared_ptr<Console> console;
    std::shared_ptr<ConsoleScene> scene;
    std::shared_ptr<Recorder> recorder;
};

std::vector<KeyboardEvent> typed(std::u16string_view text) {
    std::vector<KeyboardEvent> events;
    for (const char16_t c : text) events.push_back(KeyboardEvent::KEY_PRESS(c));
    return events;
}

// Concatenates event sequences so cases can be written as typed(...) + ENTER.
std::vector<KeyboardEvent> operator+(std::vector<KeyboardEvent> a, const std::vector<KeyboardEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Backspace and Enter act on key down of codes 8 and 13. Their key ups are ignored.
const std::vector<KeyboardEvent> BACKSPACE = {KeyboardEvent::KEY_DOWN(8)};
const std::vector<KeyboardEvent> ENTER = {KeyboardEvent::KEY_DOWN(13)};

TEST(ConsoleSceneTest, BuiltWithAnEmptyPromptAndItsCursorOverTheWholeFrame) {
    SceneOnly s;
    const ConsoleScene& scene = *s.scene;
    EXPECT_EQ(scene.className(), "qub.features.devtools.console.ConsoleScene");
    // 256 / 8 = 32 columns and 320 / 8 = 40 rows of 8-pixel tiles.
    EXPECT_EQ(scene.consoleText->hTiles, 32);
    EXPECT_EQ(scene.consoleText->vTiles, 40);
    EXPECT_EQ(scene.consoleText->scrollY, 0);
    EXPECT_TRUE(scene.blink);
    EXPECT_EQ(scene.blinkTimer, 0.0);
    EXPECT_EQ(scene.commandInput, u"");
    EXPECT_TRUE(scene.log.empty());
    ASSERT_EQ(scene.renderList.size(), 1u);
    EXPECT_EQ(scene.renderList[0], scene.consoleText);
    EXPECT_EQ(scene.clearColorIndex, 1) << "the whole screen is cleared first, nothing of the scene below shows";
    const auto rows = screen(scene);
    EXPECT_EQ(rows[39], u">_");
    for (int y = 0; y < 39; ++y) EXPECT_EQ(rows[static_cast<std::size_t>(y)], u"") << "row " << y;

    // A frame height that is no multiple of the tile size: the prompt stays flush with the bottom.
    SceneOnly odd(256, 316);
    EXPECT_EQ(odd.scene->consoleText->vTiles, 40);
    // 316 rows need 40 tiles (320 pixels), so the text scrolls down by 320 - 316 = 4 to keep the
    // prompt on the frame's last row.
    EXPECT_EQ(odd.scene->consoleText->scrollY, 4);
}

TEST(ConsoleSceneTest, KeysEditThePromptAndEnterRunsTheTrimmedLine) {
    struct Case {
        const char* what;
        std::vector<KeyboardEvent> events;
        std::u16string input;
        std::vector<std::u16string> runs;
    };
    const std::vector<Case> cases = {
        {"typed characters", typed(u"abc"), u"abc", {}},
        {"backspace drops the last", typed(u"abc") + BACKSPACE, u"ab", {}},
        {"backspace on nothing", BACKSPACE + BACKSPACE, u"", {}},
        {"a Cyrillic letter is one character", typed(u"aж") + BACKSPACE, u"a", {}},
        {"a character beyond 16 bits goes whole",
         std::vector<KeyboardEvent>{KeyboardEvent::KEY_PRESS(0x1F600)},
         u"\U0001F600",
         {}},
        {"and leaves whole", std::vector<KeyboardEvent>{KeyboardEvent::KEY_PRESS(0x1F600)} + BACKSPACE, u"", {}},
        {"the backquote is never typed", typed(u"a`b"), u"ab", {}},
        {"other key downs and key ups do nothing",
         std::vector<KeyboardEvent>{KeyboardEvent::KEY_DOWN(65), KeyboardEvent::KEY_UP(65), KeyboardEvent::KEY_UP(8),
                                    KeyboardEvent::KEY_UP(13), KeyboardEvent::KEY_DOWN(27)},
         u"",
         {}},
        {"enter on blanks runs nothing and keeps them", typed(u"   ") + ENTER, u"   ", {}},
        {"enter runs the trimmed line and clears the prompt", typed(u"  rec  a  b ") + ENTER, u"", {u"a|b"}},
        {"each enter runs once", typed(u"rec x") + ENTER + ENTER + typed(u"rec") + ENTER, u"", {u"x", u""}},
    };
    for (const Case& c : cases) {
        SceneOnly s;
        s.send(c.events);
        EXPECT_EQ(s.scene->commandInput, c.input) << c.what;
        EXPECT_EQ(s.recorder->runs, c.runs) << c.what;
        // The expected prompt passes through asShown because characters the font lacks read back
        // as blanks.
        EXPECT_EQ(s.prompt(), u">" + asShown(c.input) + u"_") << c.what;
    }
}

TEST(ConsoleSceneTest, PromptShowsWhatFitsAndEnterRunsAllOfIt) {
    SceneOnly s;
    // A letter the font lacks is an empty cell.
    s.send(typed(u"жa"));
    EXPECT_EQ(s.prompt(), u"> a_");
    // Column 1 of the prompt row, after '>', holds no glyph: either no cell or index 0.
    const auto cell = s.scene->consoleText->get(1, 39);
    EXPECT_EQ(cell ? cell->index : 0, 0);
    s.send(BACKSPACE + BACKSPACE);

    const std::u16string forty = u"abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    s.send(typed(forty));
    // 32 columns minus the '>' leave 31 characters visible, so the cursor is pushed off the row.
    EXPECT_EQ(s.prompt(), u">" + forty.substr(0, 31)) << "no room left for the cursor";
    s.send(ENTER);
    ASSERT_EQ(s.scene->log.size(), 2u);
    // The error message is longer than 32 characters and is cut into two log rows. Joined, they
    // contain all 40 typed characters, so Enter ran the whole input, not only the visible part.
    EXPECT_EQ(s.scene->log[0] + s.scene->log[1], u"Unknown command '" + forty + u"'");
    EXPECT_EQ(s.prompt(), u">_");
}

TEST(ConsoleSceneTest, CursorFlipsOnEveryThirdHalfSecondStep) {
    SceneOnly s;
    s.send(typed(u"go"));
    std::vector<int> flips;
    bool shown = true;
    for (int update = 1; update <= 10; ++update) {
        s.scene->update(0.5);
        EXPECT_EQ(s.prompt(), s.scene->blink ? u">go_" : u">go") << "update " << update;
        if (s.scene->blink != shown) flips.push_back(update);
        shown = s.scene->blink;
    }
    // The cursor flips every third 0.5 s update, which is every 1.5 s.
    EXPECT_EQ(flips, (std::vector<int>{3, 6, 9}));
    // Typing does not reset the phase.
    s.send(typed(u"!"));
    EXPECT_FALSE(s.scene->blink);
    // After flips at 3, 6 and 9 the cursor is hidden, and the 10th update has added 0.5 to the
    // restarted timer. Typing "!" changed neither.
    EXPECT_EQ(s.scene->blinkTimer, 0.5);
    EXPECT_EQ(s.prompt(), u">go!");
}

TEST(ConsoleSceneTest, PrintCutsTextIntoRowsAndShowsTheLatestAboveThePrompt) {
    const std::u16string a32(32, u'a');
    struct Case {
        std::u16string text;
        std::vector<std::u16string> rows;
    };
    const std::vector<Case> cases = {
        {u"", {}}, {a32, {a32}}, {a32 + u"b", {a32, u"b"}}, {a32 + a32, {a32, a32}}, {u"line\nfeed", {u"line\nfeed"}},
    };
    for (const Case& c : cases) {
        SceneOnly s;
        s.scene->println(c.text);
        EXPECT_EQ(s.scene->log, c.rows);
        const auto rows = screen(*s.scene);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            // A line feed has no glyph and no meaning here: an empty cell.
            EXPECT_EQ(rows[39 - c.rows.size() + i], asShown(c.rows[i]));
        }
        // The row just above the printed block stays empty; for the empty text that is row 38.
        EXPECT_EQ(rows[38 - c.rows.size()], u"");
        EXPECT_EQ(rows[39], u">_");
    }

    // 45 rows on 40: rows 0 to 38 show entries 7 to 45, the oldest six are gone from the screen.
    SceneOnly s;
    for (int i = 1; i <= 45; ++i) s.scene->println(u"entry " + qub::toUtf16(std::to_string(i)));
    EXPECT_EQ(s.scene->log.size(), 45u);
    const auto rows = screen(*s.scene);
    // 39 rows above the prompt for 45 entries: 45 - 39 = 6 are off screen, so row y shows entry y
    // + 7.
    for (int y = 0; y < 39; ++y)
        EXPECT_EQ(rows[static_cast<std::size_t>(y)], u"entry " + qub::toUtf16(std::to_string(y + 7)));
    EXPECT_EQ(rows[39], u">_");

    // Clearing empties the log rows only; the next row goes just above the prompt.
    s.send(typed(u"half"));
    // clear() empties the log but leaves the typed input "half".
    s.scene->clear();
    EXPECT_TRUE(s.scene->log.empty());
    const auto cleared = screen(*s.scene);
    for (int y = 0; y < 39; ++y) EXPECT_EQ(cleared[static_cast<std::size_t>(y)], u"") << "row " << y;
    EXPECT_EQ(s.prompt(), u">half_");
    s.scene->println(u"after");
    EXPECT_EQ(screen(*s.scene)[38], u"after");
    EXPECT_EQ(screen(*s.scene)[37], u"");
}

TEST(ConsoleSceneTest, NeedsTheDefaultFont) {
    auto e = bootConsole(qubtest::shippedRom(), 256, 320, {});
    auto console = std::make_shared<Console>(*e.qub);
    // The scene's constructor throws when the engine has no default font.
    EXPECT_EQ(qubtest::errorOf([&] { ConsoleScene scene(*e.qub, console); }), "No default font");
    console->run(u"anything"); // the failed scene left no output behind
}

} // namespace
