// The console command "about": the engine's version, the platform's name, the frame size and the palette size.
#pragma once

#include "qub/features/devtools/console/ConsoleCommand.hpp"

namespace qub::features::devtools::console::stdcmds {

class About : public ConsoleCommand {
  public:
    About() : ConsoleCommand("about", "About QUB") {}
    void run(const std::vector<std::u16string>& args, QUB& qub, Console& console) override;
};

} // namespace qub::features::devtools::console::stdcmds
