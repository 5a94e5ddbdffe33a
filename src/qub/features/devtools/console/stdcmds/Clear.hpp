// The console command "clear": empties the console's log.
#pragma once

#include "qub/features/devtools/console/ConsoleCommand.hpp"

#include <memory>

namespace qub::features::devtools::console {
class ConsoleScene;
}

namespace qub::features::devtools::console::stdcmds {

class Clear : public ConsoleCommand {
  public:
    explicit Clear(const std::shared_ptr<ConsoleScene>& consoleScene)
        : ConsoleCommand("clear", "Clear console"), consoleScene(consoleScene) {}

    // Weak: the scene holds the console, which holds this command.
    std::weak_ptr<ConsoleScene> consoleScene;

    void run(const std::vector<std::u16string>& args, QUB& qub, Console& console) override;
};

} // namespace qub::features::devtools::console::stdcmds
