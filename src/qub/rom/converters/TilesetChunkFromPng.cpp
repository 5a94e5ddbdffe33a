// A PNG sheet cut into square tiles of palette indices; fully transparent black stays index 0.
#include "qub/rom/TilesetChunk.hpp"

#include "qub/Error.hpp"
#include "qub/Palette.hpp"
#include "qub/formats/PngReader.hpp"
#include "qub/rom/converters/TileCutter.hpp"

#include <string>

namespace qub::rom {

using converters::TileCutter;

std::shared_ptr<TilesetChunk> TilesetChunk::fromPNG(const std::string& path, std::string name, int tileSize,
                                                    const Palette& palette) {
    const formats::PngImage image = formats::PngReader::fromFile(path);
    // tileSize is tested before the modulo, which would otherwise divide by zero. For example, a
    // 64 × 48 sheet takes tiles of 16 (4 × 3 tiles) but not of 20.
    if (tileSize <= 0 || image.width % tileSize != 0 || image.height % tileSize != 0) {
        const std::string n = std::to_string(tileSize);
        throw Error("Invalid PNG size: width % " + n + " != 0 || height % " + n + " != 0");
    }
    // The tile set stores its edge in one byte.
    if (tileSize > 255) throw Error("Tile cannot be larger than 255px for any dimension");

    // Map every pixel once; a sheet mostly repeats a few colours, so remember the last one.
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    std::uint32_t lastColor = 0;
    // The value -1 forces a palette lookup for the first coloured pixel.
    int lastIndex = -1;
    for (std::size_t i = 0; i < canvas.size(); ++i) {
        const std::uint8_t* p = image.rgba.data() + i * 4;
        // Packed as 0xRRGGBBAA, so only a pixel whose four channels are all zero equals 0.
        const std::uint32_t color =
            (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
        // The canvas starts zeroed, so skipped pixels stay index 0.
        if (color == 0) continue;
        if (lastIndex < 0 || color != lastColor) {
            lastColor = color;
            lastIndex = palette.closest(color);
            if (lastIndex > 255) throw Error(VALUE_OUT_OF_RANGE); // a tile byte holds at most 255
        }
        canvas[i] = static_cast<std::uint8_t>(lastIndex);
    }

    const TileCutter cutter(canvas, image.width, image.height, tileSize, tileSize);
    std::vector<std::uint8_t> tiles;
    std::vector<std::uint8_t> tile;
    for (int row = 0; row < cutter.rows(); ++row) {
        for (int column = 0; column < cutter.columns(); ++column) {
            cutter.cut(column, row, tile);
            // Unlike the Aseprite factory, repeated tiles are kept. Only tiles whose every pixel
            // is index 0 are dropped, including tiles whose colours were mapped to index 0.
            if (!TileCutter::isEmpty(tile)) tiles.insert(tiles.end(), tile.begin(), tile.end());
        }
    }
    // Tile width and height are both tileSize.
    return std::make_shared<TilesetChunk>(std::move(name), TileCutter::tilesetPayload(tileSize, tileSize, tiles));
}

} // namespace qub::rom
