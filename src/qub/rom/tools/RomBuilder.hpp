// Builds the game's ROM image from an asset tree, one folder per category ("palette",
// "tilemaps", "sprites", "fonts", "audio"), and turns it into the compiled-in hexadecimal text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qub::rom::tools {

struct RomImage {
    std::vector<std::uint8_t> image;      // magic, palette block, chunks
    std::vector<std::uint8_t> compressed; // the image as one zlib stream at level 9
};

class RomBuilder {
  public:
    // Folders in the order their chunks are written; the palette comes first because the font
    // sheet is mapped to it, and every converter hands out a tile set before what uses it.
    static constexpr std::string_view CATEGORIES[] = {"palette", "tilemaps", "sprites", "fonts", "audio"};
    // Digits per literal in the generated source, below the literal limits of common compilers.
    static constexpr std::size_t HEX_PIECE = 16000;

    // Files of a category whose extension (compared in lower case) has no converter are left
    // alone: the font's PNG sheet sits beside its description. Exactly one palette file is
    // required. Each failure is one line naming the file: "<path>: <reason>".
    [[nodiscard]] static RomImage build(const std::string& assetsDir);

    // Lower-case hexadecimal text of `bytes`, two digits a byte, cut into pieces of HEX_PIECE digits.
    [[nodiscard]] static std::vector<std::string> toHexPieces(const std::vector<std::uint8_t>& bytes);
    // The generated C++ source defining orvane::ROM_HEX and orvane::ROM_HEX_PIECES.
    [[nodiscard]] static std::string hexSource(const std::vector<std::uint8_t>& compressed);
    // The header declaring them.
    [[nodiscard]] static std::string hexHeader();
};

// Shorthand for RomBuilder::build.
[[nodiscard]] inline RomImage buildRom(const std::string& assetsDir) { return RomBuilder::build(assetsDir); }

} // namespace qub::rom::tools
