// Sprite converter: an indexed Aseprite file becomes one sprite over its whole canvas, or one
// sprite per slice key when its first frame holds slices; every sprite has all the file's frames.
#pragma once

#include "qub/rom/converters/Converter.hpp"

#include <cstdint>
#include <span>

namespace qub::rom::converters::sprites::aseprite {

struct SpriteEntryFrame {
    int duration = 0;               // milliseconds
    std::vector<std::uint8_t> data; // width * height palette indices, row by row
};

struct SpriteEntry {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<SpriteEntryFrame> frames;
};

class Converter : public converters::Converter {
  public:
    // The sprite payload's sizes are one byte each.
    static constexpr int MAX_SIZE = 255;
    // Pixel bytes one file may add over all its sprites and frames.
    static constexpr std::int64_t MAX_BYTES = std::int64_t{64} << 20;

    // Appends the file's sprites; on failure nothing of this file is appended.
    Converter& process(const std::string& path, const Palette& palette) override;
    // One sprite chunk per collected entry, in order; the list is kept.
    [[nodiscard]] std::vector<std::shared_ptr<RomChunk>> getChunks() override;

    // The same as process on a file already read; `name` names a sprite without slices.
    void addSprites(std::span<const std::uint8_t> bytes, const std::string& name);

    std::vector<SpriteEntry> sprites;
};

} // namespace qub::rom::converters::sprites::aseprite
