/*
 * Stores a command's registry name and help text, and supplies the fallback run, which ignores its
 * arguments and only reports the command as not implemented.
 */
#include "qub/features/devtools/console/ConsoleCommand.hpp"

#include "qub/Utf.hpp"
#include "qub/features/devtools/console/Console.hpp"

namespace qub::features::devtools::console {

ConsoleCommand::ConsoleCommand(std::string command_, std::string info_)
    : command(std::move(command_)), info(std::move(info_)) {}

void ConsoleCommand::run(const std::vector<std::u16string>&, QUB&, Console& console) {
    console.println(toUtf16(command + " is not implemented"));
}

} // namespace qub::features::devtools::console
