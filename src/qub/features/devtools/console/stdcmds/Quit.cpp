/*
 * The quit command ignores its arguments and console and calls qub.poweroff.
 */
#include "qub/features/devtools/console/stdcmds/Quit.hpp"

#include "qub/QUB.hpp"

namespace qub::features::devtools::console::stdcmds {

void Quit::run(const std::vector<std::u16string>&, QUB& qub, Console&) { qub.poweroff(); }

} // namespace qub::features::devtools::console::stdcmds
