// The console proper: a registry of named commands and the interpreter of one command line. It knows nothing of
// the screen; every output line goes through println, which the console scene replaces with its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qub {
class QUB;
}

namespace qub::features::devtools::console {

class ConsoleCommand;

class Console {
  public:
    explicit Console(QUB& qub);

    // Keyed by each command's name. Unordered: `help` lists in whatever order this map iterates.
    std::unordered_map<std::string, std::shared_ptr<ConsoleCommand>> commands;
    // The engine outlives its features and so this console.
    QUB* qub;

    // The output, one line of text a call; by default the line is dropped, so a console nobody shows still runs.
    std::function<void(const std::u16string&)> println = [](const std::u16string&) {};

    // A later command of the same name replaces the earlier one. A null command is ignored.
    void addCommand(std::shared_ptr<ConsoleCommand> command);
    // Splits the line at every blank, trims the pieces and drops the empty ones; the first names the command
    // (case-sensitive), the rest are its arguments. An unknown name prints "Unknown command '<name>'"; a line
    // of blanks only does nothing. Errors of the command reach the caller.
    void run(std::u16string_view line);

    // The text without the blanks and control characters 9 to 13 at either end.
    [[nodiscard]] static std::u16string_view trim(std::u16string_view text) noexcept;
};

} // namespace qub::features::devtools::console
