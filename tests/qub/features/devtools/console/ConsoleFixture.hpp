// An engine on the in-memory platform with the built-in font and the console, booted on the shipped ROM (or on
// one of given colours), and helpers that type into it and read its screen back as text.
#pragma once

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
#include "support/PlainScene.hpp"
#include "support/ShippedRom.hpp"
#include "support/TextRead.hpp"

#include <memory>
#include <string>
#include <vector>

namespace consoletest {

using qub::features::devtools::console::Console;
using qub::features::devtools::console::ConsoleFeature;
using qub::features::devtools::console::ConsoleScene;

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
bootConsole(std::shared_ptr<qub::rom::Rom> rom = qubtest::shippedRom(), int width = 256, int height = 320,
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

// How a row of the built-in font reads back: a character it lacks is an empty cell, read as a blank.
inline std::u16string asShown(std::u16string text) {
    for (char16_t& c : text)
        if (qub::features::fonts::KernalFont::CHARACTERS.find(c) == std::u16string::npos) c = u' ';
    return text;
}

// Row y of the console's screen as text.
inline std::u16string rowText(const ConsoleScene& scene, int y) {
    return qubtest::rowText(*scene.consoleText, *scene.qub->defaultFont, y);
}

// Every row of the console's screen, top first.
inline std::vector<std::u16string> screen(const ConsoleScene& scene) {
    std::vector<std::u16string> rows;
    for (int y = 0; y < scene.consoleText->vTiles; ++y) rows.push_back(rowText(scene, y));
    return rows;
}

} // namespace consoletest
