/*
 * Prints the about report through the console: four headings, each followed by its value on its
 * own line indented by one space.
 */
#include "qub/features/devtools/console/stdcmds/About.hpp"

#include "qub/QUB.hpp"
#include "qub/Utf.hpp"
#include "qub/features/devtools/console/Console.hpp"
#include "qub/platforms/IPlatform.hpp"
#include "qub/rom/Rom.hpp"

#include <string>

namespace qub::features::devtools::console::stdcmds {

void About::run(const std::vector<std::u16string>&, QUB& qub, Console& console) {
    // Without a platform the name is empty, and without a ROM the palette count is 0, so all eight
    // lines still print.
    const std::string platform = qub.platform ? qub.platform->name : std::string();
    const int colors = qub.rom ? qub.rom->palette.size() : 0;
    for (const std::string& line :
         {std::string("Version:"), " " + std::string(QUB::VERSION), std::string("Platform:"), " " + platform,
          std::string("Resolution:"), " " + std::to_string(qub.width()) + "x" + std::to_string(qub.height()),
          std::string("Palette:"), " " + std::to_string(colors) + " colors"}) {
        console.println(toUtf16(line));
    }
}

} // namespace qub::features::devtools::console::stdcmds
