/*
 * Clears the console scene's log; once that scene is gone the weak reference fails to lock and the
 * command does nothing.
 */
#include "qub/features/devtools/console/stdcmds/Clear.hpp"

#include "qub/features/devtools/console/ConsoleScene.hpp"

namespace qub::features::devtools::console::stdcmds {

void Clear::run(const std::vector<std::u16string>&, QUB&, Console&) {
    if (const auto scene = consoleScene.lock()) scene->clear();
}

} // namespace qub::features::devtools::console::stdcmds
