// An engine on the in-memory platform with the built-in font and the console, booted on the shipped ROM (or on
// one of given colours), and helpers that type into it and read its screen back as text.
#pragma once

#include "GameConfig.hpp"
#include "qub/Config.hpp"
#include "qub/QUB.hpp"
#include "qub/features/devtools/console/Console.hpp"
#include "qub/features/devtools/console/ConsoleCommand.hpp"
#include "qub/features/devtools/console/ConsoleFeature.hpp"
#include "qub/features/devtools/console/ConsoleScene.hpp"
#include "qub/features/fonts/KernalFont.hpp"
#include "qub/input/Keyboard.hpp"
#include "qub/platforms/memory/MemoryPlatform.hpp"
#include "qub/text/Textmap.hpp"
#include "qub/tiles/TilemapCell.hpp"
#include "support/PlainScene.hpp"

#include <memory>
#include <string>
#include <vector>

namespace consoletest {

using qub::features::devtools::console::Console;
using qub::features::devtools::console::ConsoleFeature;
using qub::features::devtools::console::ConsoleScene;

// Shown for a cell that holds no glyph, between others; empty cells at the end of a row are left out.
inline constexpr char16_t EMPTY = u'\u00B7';

struct ConsoleEngine {
    std::shared_ptr<qub::platforms::memory::MemoryPlatform> platform;
    std::unique_ptr<qub::QUB> qub;

    [[nodiscard]] std::shared_ptr<ConsoleFeature> feature() const { return qub->feature<ConsoleFeature>(); }
    [[nodiscard]] ConsoleScene& scene() const { return *feature()->consoleScene; }

    // Each character as the platform delivers it: a character event (keys without one are not sent).
    void type(std::u16string_view text) const {
        for (const char16_t c : text) qub->keyboard->keyPress(c);
    }
    void enter() const { qub->keyboard->keyDown(13); }
    void backquote() const {
        qub->keyboard->keyDown(192);
        qub->keyboard->keyPress(96);
        qub->keyboard->keyUp(192);
    }
};

inline ConsoleEngine
bootConsole(std::shared_ptr<qub::rom::Rom> rom = readRomText(shippedRomText()), int width = 256, int height = 320,
            std::vector<qub::FeatureClass> features = {qub::featureClass<qub::features::fonts::KernalFont>(),
                                                       qub::featureClass<ConsoleFeature>()}) {
    qub::Config config;
    config.resolution = qub::Resolution::PIXELS(width, height);
    config.rom = std::move(rom);
    config.mainScene = qub::sceneClass<qubtest::PlainScene>();
    config.features = std::move(features);
    ConsoleEngine e;
    e.platform = std::make_shared<qub::platforms::memory::MemoryPlatform>();
    e.qub = qub::QUB::boot(e.platform, std::move(config));
    return e;
}

// Row y of a text map drawn in the built-in font, as text.
inline std::u16string rowText(const qub::text::Textmap& map, int y) {
    std::u16string row;
    for (int x = 0; x < map.hTiles; ++x) {
        const auto cell = map.get(x, y);
        const int tile = cell ? cell->index : 0;
        const auto& chars = qub::features::fonts::KernalFont::CHARACTERS;
        row += tile >= 1 && static_cast<std::size_t>(tile) <= chars.size() ? chars[static_cast<std::size_t>(tile - 1)]
                                                                           : EMPTY;
    }
    while (!row.empty() && row.back() == EMPTY) row.pop_back();
    return row;
}

// How the built-in font shows a text: a character it lacks is an empty cell.
inline std::u16string asShown(std::u16string text) {
    for (char16_t& c : text)
        if (qub::features::fonts::KernalFont::CHARACTERS.find(c) == std::u16string::npos) c = EMPTY;
    return text;
}

// Every row of the console's screen, top first.
inline std::vector<std::u16string> screen(const ConsoleScene& scene) {
    std::vector<std::u16string> rows;
    for (int y = 0; y < scene.consoleText->vTiles; ++y) rows.push_back(rowText(*scene.consoleText, y));
    return rows;
}

} // namespace consoletest
