// The console command "lsrom": the names in each of the ROM's asset maps, category by category.
#pragma once

#include "qub/features/devtools/console/ConsoleCommand.hpp"

#include <optional>
#include <string_view>

namespace qub::features::devtools::console::stdcmds {

class LSRom : public ConsoleCommand {
  public:
    LSRom() : ConsoleCommand("lsrom", "List contents of the ROM") {}

    void run(const std::vector<std::u16string>& args, QUB& qub, Console& console) override;

    // The entry names of a category (a ROM map by its field name) in the map's key order; nothing for an unknown
    // category or a missing ROM.
    [[nodiscard]] static std::optional<std::vector<std::string>> entryNames(const QUB& qub, std::string_view category);
};

} // namespace qub::features::devtools::console::stdcmds
