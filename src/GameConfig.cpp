/*
 * Builds the game's boot configuration from hexadecimal ROM text. The text is either the given
 * string or the compiled-in pieces joined in order. decodeRomText checks every character against a
 * lookup table built at compile time, then packs each pair of digits into a byte. readRomText
 * hands those bytes to qub::rom::Rom, and gameConfig puts that ROM together with the frame size,
 * the two features and the main menu scene.
 */
#include "GameConfig.hpp"

#include "MainMenu.hpp"
#include "orvane/RomHex.hpp"
#include "qub/Error.hpp"
#include "qub/features/devtools/console/ConsoleFeature.hpp"
#include "qub/features/fonts/KernalFont.hpp"
#include "qub/rom/Rom.hpp"

#include <array>

namespace {

// -1 for a character that is no hexadecimal digit.
constexpr std::array<std::int8_t, 256> digitValues() {
    // Value-initialised entries would be 0, which reads as the digit zero, so every entry is reset
    // to -1 before the digit ranges are filled in.
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<std::int8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) values[c] = static_cast<std::int8_t>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) values[c] = static_cast<std::int8_t>(c - 'A' + 10);
    return values;
}

// Computed at compile time, so each lookup during decoding is a single index with no branching on
// character ranges.
constexpr std::array<std::int8_t, 256> DIGITS = digitValues();

} // namespace

std::string shippedRomText() {
    std::size_t length = 0;
    // The pieces' lengths are summed first so that the reserve below makes a single allocation for
    // the joined text.
    for (std::size_t i = 0; i < orvane::ROM_HEX_PIECES; ++i) length += std::string_view(orvane::ROM_HEX[i]).size();
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < orvane::ROM_HEX_PIECES; ++i) text += orvane::ROM_HEX[i];
    return text;
}

std::vector<std::uint8_t> decodeRomText(std::string_view text) {
    if (text.size() % 2 != 0) {
        throw qub::Error("Invalid ROM text: odd number of hexadecimal digits (" + std::to_string(text.size()) + ")");
    }
    // A whole pass over the text runs before the byte vector is created, so a bad character
    // anywhere throws with its position and nothing has been allocated yet.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The character goes through unsigned char, so bytes above 127 index entries 128 to 255
        // (all -1) rather than a negative index.
        if (DIGITS[static_cast<unsigned char>(text[i])] < 0) {
            throw qub::Error("Invalid ROM text: no hexadecimal digit at position " + std::to_string(i));
        }
    }
    std::vector<std::uint8_t> bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int hi = DIGITS[static_cast<unsigned char>(text[2 * i])];
        const int lo = DIGITS[static_cast<unsigned char>(text[2 * i + 1])];
        // For example, "a3" gives hi 10 and lo 3, so the byte is 10 << 4 | 3, which is 163.
        bytes[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return bytes;
}

std::shared_ptr<qub::rom::Rom> readRomText(std::string_view text) {
    return qub::rom::Rom::fromBytes(decodeRomText(text), true);
}

qub::Config gameConfig(std::string_view romText) {
    qub::Config config;
    config.resolution = qub::Resolution::PIXELS(256, 320);
    config.features = {qub::featureClass<qub::features::fonts::KernalFont>(),
                       qub::featureClass<qub::features::devtools::console::ConsoleFeature>()};
    config.rom = readRomText(romText);
    config.mainScene = qub::sceneClass<MainMenu>();
    return config;
}

// Joins the compiled-in pieces on every call; nothing is cached between calls.
qub::Config gameConfig() { return gameConfig(shippedRomText()); }
