// The developer console as an engine feature: the backquote character opens the console scene over whatever
// scene is current and a second backquote returns to that scene, which resumes where it stopped.
#pragma once

#include "qub/features/Feature.hpp"

#include <memory>
#include <string_view>

namespace qub::features::devtools::console {

class Console;
class ConsoleScene;

class ConsoleFeature : public Feature {
  public:
    static constexpr std::string_view CLASS_NAME = "qub.features.devtools.console.ConsoleFeature";

    ConsoleFeature() = default;
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // Whether the console scene is current by this feature's doing.
    bool shown = false;
    // Set by enable; the engine outlives its features.
    QUB* qub = nullptr;
    std::shared_ptr<ConsoleScene> consoleScene;
    std::shared_ptr<Console> console;

    // Builds the console and its scene, registers the standard commands and listens on the engine keyboard
    // (after the engine's own forwarder, so the current scene sees the backquote first). Needs the engine's
    // default font: "No default font" otherwise.
    void enable(QUB& engine) override;
    // Shows the console scene (the current scene goes on the history) or returns to the scene below.
    void toggle();
};

} // namespace qub::features::devtools::console
