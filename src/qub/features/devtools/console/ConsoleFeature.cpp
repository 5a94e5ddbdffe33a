// Opening goes through setScene with the scene object and closing through popScene, so each open pushes one
// history entry and each close pops it; the console never pushes a result callback.
#include "qub/features/devtools/console/ConsoleFeature.hpp"

#include "qub/QUB.hpp"
#include "qub/features/devtools/console/Console.hpp"
#include "qub/features/devtools/console/ConsoleScene.hpp"
#include "qub/features/devtools/console/stdcmds/About.hpp"
#include "qub/features/devtools/console/stdcmds/Clear.hpp"
#include "qub/features/devtools/console/stdcmds/Help.hpp"
#include "qub/features/devtools/console/stdcmds/LSRom.hpp"
#include "qub/features/devtools/console/stdcmds/Quit.hpp"
#include "qub/input/Keyboard.hpp"

namespace qub::features::devtools::console {

namespace {

constexpr int BACKQUOTE = 96;

} // namespace

void ConsoleFeature::enable(QUB& engine) {
    qub = &engine;
    console = std::make_shared<Console>(engine);
    consoleScene = std::make_shared<ConsoleScene>(engine, console);
    console->addCommand(std::make_shared<stdcmds::About>());
    console->addCommand(std::make_shared<stdcmds::Clear>(consoleScene));
    console->addCommand(std::make_shared<stdcmds::Help>());
    console->addCommand(std::make_shared<stdcmds::Quit>());
    console->addCommand(std::make_shared<stdcmds::LSRom>());
    // Only the character toggles: the key-down and key-up of the backquote key pass by.
    engine.keyboard->listen([this](const input::KeyboardEvent& event) {
        if (event.tag == input::KeyboardEvent::Tag::KEY_PRESS && event.code == BACKQUOTE) toggle();
    });
}

void ConsoleFeature::toggle() {
    if (qub == nullptr) return;
    if (shown) {
        qub->popScene();
    } else {
        qub->setScene(SceneClass{}, consoleScene);
    }
    shown = !shown;
}

} // namespace qub::features::devtools::console
