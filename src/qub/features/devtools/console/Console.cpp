#include "qub/features/devtools/console/Console.hpp"

#include "qub/QUB.hpp"
#include "qub/Utf.hpp"
#include "qub/features/devtools/console/ConsoleCommand.hpp"

#include <vector>

namespace qub::features::devtools::console {

namespace {

bool isBlank(char16_t c) noexcept { return c == u' ' || (c >= 9 && c <= 13); }

} // namespace

Console::Console(QUB& engine) : qub(&engine) {}

void Console::addCommand(std::shared_ptr<ConsoleCommand> command) {
    if (!command) return;
    const std::string name = command->command;
    commands[name] = std::move(command);
}

std::u16string_view Console::trim(std::u16string_view text) noexcept {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

void Console::run(std::u16string_view line) {
    // Two blanks in a row give an empty piece, which is dropped with the others that trim to nothing.
    std::vector<std::u16string> words;
    std::size_t begin = 0;
    while (true) {
        const std::size_t blank = line.find(u' ', begin);
        const std::u16string_view piece = trim(line.substr(begin, blank == line.npos ? line.npos : blank - begin));
        if (!piece.empty()) words.emplace_back(piece);
        if (blank == line.npos) break;
        begin = blank + 1;
    }
    if (words.empty()) return;

    const std::u16string name = words.front();
    words.erase(words.begin());
    const auto it = commands.find(toUtf8(name));
    if (it == commands.end() || !it->second) {
        println(u"Unknown command '" + name + u"'");
        return;
    }
    // Held while it runs: a command may register another under its own name.
    const std::shared_ptr<ConsoleCommand> command = it->second;
    command->run(words, *qub, *this);
}

} // namespace qub::features::devtools::console
