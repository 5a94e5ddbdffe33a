// The console command "quit": ends the program at once with exit code 0.
#pragma once

#include "qub/features/devtools/console/ConsoleCommand.hpp"

namespace qub::features::devtools::console::stdcmds {

class Quit : public ConsoleCommand {
  public:
    Quit() : ConsoleCommand("quit", "Terminate the programm") {}
    void run(const std::vector<std::u16string>& args, QUB& qub, Console& console) override;
};

} // namespace qub::features::devtools::console::stdcmds
