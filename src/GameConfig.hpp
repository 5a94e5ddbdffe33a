// The engine configuration the game boots with, made in this one place for the program's start, the whole-game
// tests and the tools: the frame size, the features in order, the ROM from its hexadecimal text, the main menu.
#pragma once

#include "qub/Config.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qub::rom {
class Rom;
}

// The compiled-in ROM image's hexadecimal text, its pieces joined in order.
[[nodiscard]] std::string shippedRomText();

// Two hexadecimal digits a byte, the most significant first. Throws qub::Error on an odd number of digits or a
// character that is not a digit, before anything is allocated for the bytes.
[[nodiscard]] std::vector<std::uint8_t> decodeRomText(std::string_view text);

// The ROM read from the hexadecimal text of its zlib stream.
[[nodiscard]] std::shared_ptr<qub::rom::Rom> readRomText(std::string_view text);

// PIXELS(256, 320); the built-in 8 x 8 font, then the developer console (it needs the font); the ROM read from
// romText; MainMenu after the splash.
[[nodiscard]] qub::Config gameConfig(std::string_view romText);
// The same with the compiled-in ROM.
[[nodiscard]] qub::Config gameConfig();
