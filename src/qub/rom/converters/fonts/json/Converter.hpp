// Font converter: a JSON description naming a PNG glyph sheet becomes the glyph tile set
// ("font:" + name) and the font chunk listing the glyphs' characters.
#pragma once

#include "qub/rom/converters/Converter.hpp"

#include <string_view>

namespace qub::rom {
class TilesetChunk;
class FontChunk;
} // namespace qub::rom

namespace qub::rom::converters::fonts::json {

// What a font description holds; a missing "bitmap" or "characters" reads as the text null,
// a missing "tileSize" as 0, and a fraction is cut toward zero.
struct FontDescription {
    std::string bitmap;
    int tileSize = 0;
    std::string characters;

    // Fails with "Invalid JSON: " and the parser's reason.
    [[nodiscard]] static FontDescription parse(std::string_view text);
};

class Converter : public converters::Converter {
  public:
    // Replaces both chunks; on failure the previous ones stay.
    Converter& process(const std::string& path, const Palette& palette) override;
    // [tilesetChunk, fontChunk], null entries before the first file.
    [[nodiscard]] std::vector<std::shared_ptr<RomChunk>> getChunks() override;

    // The directory of `descriptionPath` and `bitmap` joined with "/" and normalised: "\" becomes
    // "/", "." segments go, ".." removes the segment before it, repeated slashes collapse.
    [[nodiscard]] static std::string bitmapPath(std::string_view descriptionPath, std::string_view bitmap);
    // Removes "." segments, resolves ".." against the segment before it and collapses slashes.
    [[nodiscard]] static std::string normalize(std::string_view path);

    std::shared_ptr<TilesetChunk> tilesetChunk;
    std::shared_ptr<FontChunk> fontChunk;
};

} // namespace qub::rom::converters::fonts::json
