#include "qub/features/devtools/console/stdcmds/Help.hpp"

#include "qub/Utf.hpp"
#include "qub/features/devtools/console/Console.hpp"

#include <utility>

namespace qub::features::devtools::console::stdcmds {

void Help::run(const std::vector<std::u16string>&, QUB&, Console& console) {
    // A copy: a println that registers commands must not invalidate the walk.
    const auto commands = console.commands;
    for (const auto& [name, command] : commands) {
        console.println(toUtf16(name + ":"));
        console.println(toUtf16(" " + (command ? command->info : std::string())));
    }
}

} // namespace qub::features::devtools::console::stdcmds
