// The scene is built once and kept for the engine's lifetime, so its log, input and cursor phase are found as
// they were left each time the console opens again.
#include "qub/features/devtools/console/ConsoleScene.hpp"

#include "qub/QUB.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/features/devtools/console/Console.hpp"
#include "qub/input/Key.hpp"
#include "qub/text/Textmap.hpp"

#include <algorithm>

namespace qub::features::devtools::console {

namespace {

constexpr int BACKQUOTE = 96;

// The character of a code as UTF-16: one unit, or a surrogate pair above U+FFFF; U+FFFD for what is no character.
std::u16string characterOf(int code) {
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return u"\uFFFD";
    if (code <= 0xFFFF) return std::u16string(1, static_cast<char16_t>(code));
    const int v = code - 0x10000;
    return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

bool isLowSurrogate(char16_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }
bool isHighSurrogate(char16_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }

} // namespace

ConsoleScene::ConsoleScene(QUB& engine, std::shared_ptr<Console> console_)
    : Scene(engine), console(std::move(console_)) {
    consoleText = engine.createTextmap();
    // Installed once the text map exists, so that a failed construction leaves no output pointing at it.
    if (console) console->println = [this](const std::u16string& line) { println(line); };
    // A frame height that is not a multiple of the tile size leaves the map taller than the frame; the scroll
    // keeps the prompt flush with the bottom and cuts the top row instead.
    const int frameHeight = engine.frameBuffer ? engine.frameBuffer->frameHeight() : consoleText->pixelHeight();
    consoleText->scrollY = consoleText->pixelHeight() - frameHeight;
    add(consoleText);
    keyboardEvent = [this](const input::KeyboardEvent& event) { onKey(event); };
    updateInput(u"");
}

int ConsoleScene::columns() const {
    // A map without columns would cut a text into empty rows forever; one column is the least that progresses.
    return std::max(consoleText->hTiles, 1);
}

void ConsoleScene::onKey(const input::KeyboardEvent& event) {
    using Tag = input::KeyboardEvent::Tag;
    switch (event.tag) {
    case Tag::KEY_DOWN:
        if (event.code == input::Key::BACKSPACE) {
            // One whole character: both halves of a surrogate pair go together.
            std::u16string shorter = commandInput;
            if (!shorter.empty()) {
                shorter.pop_back();
                if (!shorter.empty() && isLowSurrogate(commandInput.back()) && isHighSurrogate(shorter.back()))
                    shorter.pop_back();
            }
            updateInput(std::move(shorter));
        } else if (event.code == input::Key::ENTER) {
            const std::u16string line(Console::trim(commandInput));
            // A line of blanks runs nothing and stays as typed.
            if (line.empty()) return;
            if (console) console->run(line);
            updateInput(u"");
        }
        break;
    case Tag::KEY_PRESS:
        // The backquote belongs to the console feature, which closes the console right after this.
        if (event.code == BACKQUOTE) return;
        commandInput += characterOf(event.code);
        updateInput(commandInput);
        break;
    case Tag::KEY_UP:
        break;
    }
}

void ConsoleScene::update(double dt) {
    // The step that flips the cursor does not count its own dt, so a flip comes one frame after the full second.
    if (blinkTimer >= BLINK_TIME) {
        blink = !blink;
        blinkTimer -= BLINK_TIME;
        updateInput();
    } else {
        blinkTimer += dt;
    }
}

void ConsoleScene::updateInput(std::optional<std::u16string> input) {
    if (input) commandInput = std::move(*input);
    std::u16string row = u">" + commandInput;
    if (blink) row += CURSOR;
    consoleText->textAt(0, consoleText->vTiles - 1, row);
}

void ConsoleScene::println(std::u16string_view text) {
    const auto width = static_cast<std::size_t>(columns());
    while (text.size() > width) {
        log.emplace_back(text.substr(0, width));
        text.remove_prefix(width);
    }
    if (!text.empty()) log.emplace_back(text);

    // Bottom-up from the row above the prompt; what no longer fits has scrolled off the top for good.
    int row = consoleText->vTiles - 2;
    for (auto it = log.rbegin(); it != log.rend() && row >= 0; ++it, --row) consoleText->textAt(0, row, *it);
}

void ConsoleScene::clear() {
    log.clear();
    for (int row = 0; row <= consoleText->vTiles - 2; ++row) consoleText->textAt(0, row, u"");
}

} // namespace qub::features::devtools::console
