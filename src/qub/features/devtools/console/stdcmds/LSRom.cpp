// The ROM is a C++ object with its seven maps always present, so a category is looked up by name in a table of
// accessors; only a missing ROM (or an unknown name) gives a category without a map.
#include "qub/features/devtools/console/stdcmds/LSRom.hpp"

#include "qub/QUB.hpp"
#include "qub/Utf.hpp"
#include "qub/features/devtools/console/Console.hpp"
#include "qub/rom/Rom.hpp"

#include <functional>
#include <utility>

namespace qub::features::devtools::console::stdcmds {

namespace {

template <class Map> std::vector<std::string> keysOf(const Map& map) {
    std::vector<std::string> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

using Lister = std::vector<std::string> (*)(const rom::Rom&);

// In the order they are listed; the palette is not.
constexpr std::pair<std::string_view, Lister> MAPS[] = {
    {"audioData", [](const rom::Rom& r) { return keysOf(r.audioData); }},
    {"audioBuffers", [](const rom::Rom& r) { return keysOf(r.audioBuffers); }},
    {"sprites", [](const rom::Rom& r) { return keysOf(r.sprites); }},
    {"tilesets", [](const rom::Rom& r) { return keysOf(r.tilesets); }},
    {"tilemaps", [](const rom::Rom& r) { return keysOf(r.tilemaps); }},
    {"fonts", [](const rom::Rom& r) { return keysOf(r.fonts); }},
    {"data", [](const rom::Rom& r) { return keysOf(r.data); }},
};

} // namespace

std::optional<std::vector<std::string>> LSRom::entryNames(const QUB& qub, std::string_view category) {
    if (!qub.rom) return std::nullopt;
    for (const auto& [name, list] : MAPS) {
        if (name == category) return list(*qub.rom);
    }
    return std::nullopt;
}

void LSRom::run(const std::vector<std::u16string>&, QUB& qub, Console& console) {
    for (const auto& map : MAPS) {
        const std::string_view category = map.first;
        const auto names = entryNames(qub, category);
        if (!names) {
            console.println(toUtf16(std::string(category) + " NONE"));
            continue;
        }
        // An empty map prints nothing at all, not even its header.
        if (names->empty()) continue;
        console.println(toUtf16(std::string(category) + " (" + std::to_string(names->size()) + ")"));
        for (const std::string& name : *names) console.println(toUtf16(" " + name));
    }
}

} // namespace qub::features::devtools::console::stdcmds
