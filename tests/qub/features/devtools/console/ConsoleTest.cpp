// The interpreter of one command line and the command registry, with the output captured.
#include "qub/features/devtools/console/Console.hpp"

#include "qub/BootEngine.hpp"
#include "qub/Utf.hpp"
#include "qub/features/devtools/console/ConsoleCommand.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qub::features::devtools::console::Console;
using qub::features::devtools::console::ConsoleCommand;

// Prints its tag and its arguments, each in brackets.
class Tagged : public ConsoleCommand {
  public:
    // The name given here is the command's registered name, and the constant "Tagged" is its
    // description.
    Tagged(std::string name, std::u16string tag) : ConsoleCommand(std::move(name), "Tagged"), tag(std::move(tag)) {}
    std::u16string tag;
    void run(const std::vector<std::u16string>& args, qub::QUB&, Console& console) override {
        std::u16string line = tag;
        for (const auto& a : args) line += u"[" + a + u"]";
        console.println(line);
    }
};

struct Fixture {
    Fixture() : engine(qubtest::bootEngine(16, 16, qubtest::seventeenColors())), console(*engine.qub) {
        // The lambda captures this, so a copy of a Fixture would still write into the original's
        // out.
        console.println = [this](const std::u16string& line) { out.push_back(line); };
        console.addCommand(std::make_shared<Tagged>("about", u"A"));
        console.addCommand(std::make_shared<ConsoleCommand>("todo", "Not there yet"));
    }
    std::vector<std::u16string> run(std::u16string_view line) {
        // Cleared first so each call returns only the lines printed for this one input.
        out.clear();
        console.run(line);
        return out;
    }
    // Members are built in declaration order, so engine must stay above console, which is
    // constructed from *engine.qub.
    qubtest::BootedEngine engine;
    Console console;
    std::vector<std::u16string> out;
};

using Lines = std::vector<std::u16string>;

TEST(ConsoleTest, RunsTheNamedCommandWithTheWordsAfterIt) {
    Fixture f;
    // Words are split on spaces, tabs, CR and LF, and leading or trailing blanks are dropped.
    // Names match case-sensitively, so "About" is unknown. An unknown name is echoed alone,
    // without its arguments. A blank line prints nothing at all.
    const std::vector<std::pair<std::u16string, Lines>> cases = {
        {u"about", {u"A"}},
        {u"   about   extra  ", {u"A[extra]"}},
        {u"about  a \t b\t", {u"A[a][b]"}},
        {u"\tabout\r\n", {u"A"}},
        {u"About", {u"Unknown command 'About'"}},
        {u"nope x", {u"Unknown command 'nope'"}},
        {u"команда", {u"Unknown command 'команда'"}},
        {u"todo now", {u"todo is not implemented"}},
        {u"   ", {}},
        {u"", {}},
    };
    // The UTF-8 form of the input labels whichever case fails.
    for (const auto& [line, expected] : cases) EXPECT_EQ(f.run(line), expected) << qub::toUtf8(line);
}

TEST(ConsoleTest, ALaterCommandOfTheSameNameReplacesTheFirst) {
    Fixture f;
    f.console.addCommand(std::make_shared<Tagged>("about", u"B"));
    EXPECT_EQ(f.console.commands.size(), 2u);
    EXPECT_EQ(f.run(u"about"), Lines{u"B"});
    f.console.addCommand(nullptr);
    EXPECT_EQ(f.console.commands.size(), 2u);
}

// Passes as long as nothing throws or crashes: the default println must be callable without
// anything being assigned.
TEST(ConsoleTest, WithoutAnOutputCommandsRunSilently) {
    auto engine = qubtest::bootEngine(16, 16, qubtest::seventeenColors());
    Console console(*engine.qub);
    console.addCommand(std::make_shared<Tagged>("about", u"A"));
    console.run(u"about");
    console.run(u"unknown");
    console.println(u"dropped");
}

} // namespace
