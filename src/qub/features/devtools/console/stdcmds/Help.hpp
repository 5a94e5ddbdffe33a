// The console command "help": every registered command's name and description, in the registry's own order.
#pragma once

#include "qub/features/devtools/console/ConsoleCommand.hpp"

namespace qub::features::devtools::console::stdcmds {

class Help : public ConsoleCommand {
  public:
    Help() : ConsoleCommand("help", "Commands help") {}
    void run(const std::vector<std::u16string>& args, QUB& qub, Console& console) override;
};

} // namespace qub::features::devtools::console::stdcmds
