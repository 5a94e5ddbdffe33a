// The console's screen and line editor: the output log above a one-line prompt with a blinking cursor. Typed
// characters, Backspace and Enter edit the prompt; Enter hands the trimmed line to the console.
#pragma once

#include "qub/Scene.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qub::text {
class Textmap;
}

namespace qub::features::devtools::console {

class Console;

class ConsoleScene : public Scene {
  public:
    static constexpr std::string_view CLASS_NAME = "qub.features.devtools.console.ConsoleScene";
    // Seconds between two changes of the cursor.
    static constexpr double BLINK_TIME = 1.0;
    static constexpr std::u16string_view CURSOR = u"_";

    // Installs this scene's println as the console's output, so the console must not run lines after the scene
    // is gone (the console feature owns both for the engine's lifetime). Throws "No default font" when the
    // engine has none.
    ConsoleScene(QUB& qub, std::shared_ptr<Console> console);
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // The whole screen: the log on rows 0 to vTiles - 2, the prompt on the last row.
    std::shared_ptr<text::Textmap> consoleText;
    std::u16string commandInput;
    double blinkTimer = 0.0;
    bool blink = true;
    // Every row printed since the last clear, oldest first; each fits in one row.
    std::vector<std::u16string> log;
    std::shared_ptr<Console> console;

    // Advances the cursor's blink only; the update list is not run.
    void update(double dt) override;
    // Replaces the input when one is given, then redraws the prompt row.
    void updateInput(std::optional<std::u16string> input = std::nullopt);
    // Cuts the text into rows of the map's width (no word wrap), appends them to the log and redraws the log
    // bottom-up above the prompt. An empty text adds nothing.
    void println(std::u16string_view text);
    // Empties the log and its rows; the prompt keeps its text.
    void clear();

  private:
    void onKey(const input::KeyboardEvent& event);
    [[nodiscard]] int columns() const;
};

} // namespace qub::features::devtools::console
