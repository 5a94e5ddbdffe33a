// The base of every console command: the name typed to run it, a one-line description for `help`, and `run`.
#pragma once

#include <string>
#include <vector>

namespace qub {
class QUB;
}

namespace qub::features::devtools::console {

class Console;

class ConsoleCommand {
  public:
    ConsoleCommand(std::string command, std::string info);
    virtual ~ConsoleCommand() = default;

    // The registry key; UTF-8 like every name.
    std::string command;
    std::string info;

    // args are the words after the name, blanks trimmed (possibly none). The base prints that the command is
    // not implemented.
    virtual void run(const std::vector<std::u16string>& args, QUB& qub, Console& console);
};

} // namespace qub::features::devtools::console
