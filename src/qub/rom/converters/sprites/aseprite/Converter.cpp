// Sprites from indexed Aseprite files. A slice key's rectangle is cut from every frame's canvas
// with the parts outside the canvas left at index 0, never taken from a neighbouring row.
#include "qub/rom/converters/sprites/aseprite/Converter.hpp"

#include "ase/Ase.hpp"
#include "ase/chunks/SliceChunk.hpp"
#include "qub/Error.hpp"
#include "qub/data/BytesOutput.hpp"
#include "qub/formats/Files.hpp"
#include "qub/rom/SpriteChunk.hpp"
#include "qub/rom/tools/AseTools.hpp"

#include <algorithm>
#include <cstring>
#include <string>

namespace qub::rom::converters::sprites::aseprite {

namespace {

// Zero passes; only negative sizes and sizes above 255 are refused, so a 255 x 255 sprite is
// allowed.
void checkSize(std::int64_t width, std::int64_t height) {
    if (width < 0 || height < 0) throw Error("Invalid sprite size");
    if (width > Converter::MAX_SIZE || height > Converter::MAX_SIZE)
        throw Error("Sprite cannot be larger than 255px for any dimension");
}

// Cuts the w x h rectangle at (x, y) out of the canvas; left..right are the rectangle's columns
// that fall on the canvas. With canvas width 10, x = -2 and w = 5 give columns 2..4 from canvas
// columns 0..2, and x = 8 gives columns 0..1 from canvas columns 8..9.
std::vector<std::uint8_t> cutClipped(const std::vector<std::uint8_t>& canvas, std::int64_t canvasWidth,
                                     std::int64_t canvasHeight, std::int64_t x, std::int64_t y, std::int64_t w,
                                     std::int64_t h) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w * h), 0);
    const std::int64_t left = std::max<std::int64_t>(0, -x);
    const std::int64_t right = std::min(w, canvasWidth - x);
    // The rectangle lies wholly left or right of the canvas, so it stays all index 0.
    if (left >= right) return out;
    // Rows start below the canvas top when y is negative and stop at the canvas's bottom edge.
    for (std::int64_t j = std::max<std::int64_t>(0, -y); j < h && y + j < canvasHeight; ++j)
        std::memcpy(out.data() + j * w + left, canvas.data() + (y + j) * canvasWidth + x + left,
                    static_cast<std::size_t>(right - left));
    return out;
}

} // namespace

Converter& Converter::process(const std::string& path, const Palette&) {
    addSprites(formats::readFile(path), chunkName(path));
    return *this;
}

void Converter::addSprites(std::span<const std::uint8_t> bytes, const std::string& name) {
    const std::shared_ptr<ase::Ase> doc = ase::Ase::fromBytes(bytes);
    if (doc->colorDepth() != 8) throw Error("Only indexed aseprite files are supported at the moment");
    tools::AseTools::checkFlattenable(*doc);
    // A negative declared size is taken as 0.
    const std::int64_t width = std::max(doc->width(), 0);
    const std::int64_t height = std::max(doc->height(), 0);
    const std::int64_t frameCount = static_cast<std::int64_t>(doc->frames.size());

    // Every sprite is sized and the flattening bounded before any frame is merged, so that a few
    // header bytes can ask neither for gigabytes of frames nor for minutes of merging; each
    // frame's canvas is merged once and dropped after it is cut.
    struct Cut {
        std::int64_t x, y;
    };
    std::vector<SpriteEntry> made;
    std::vector<Cut> cuts;
    // Slices are read from the first frame only; a document with no frames has none.
    const auto& slices = doc->frames.empty() ? std::vector<std::shared_ptr<ase::chunks::Chunk>>{}
                                             : doc->frames[0]->chunksOfType(ase::chunks::Chunk::SLICE);
    for (const auto& chunk : slices) {
        const auto slice = std::dynamic_pointer_cast<ase::chunks::SliceChunk>(chunk);
        if (!slice) continue;
        for (const ase::chunks::SliceKey& key : slice->sliceKeys) {
            checkSize(key.width, key.height);
            // Each key makes its own sprite under the slice's name; made and cuts grow together,
            // so index k pairs a sprite with its origin.
            made.push_back({slice->name, key.width, key.height, {}});
            cuts.push_back({key.xOrigin, key.yOrigin});
        }
    }
    if (slices.empty()) {
        // Checked before the cast so that a size above 255 never reaches the int fields.
        checkSize(width, height);
        made.push_back({name, static_cast<int>(width), static_cast<int>(height), {}});
        cuts.push_back({0, 0});
    }
    std::int64_t total = 0;
    // For example, two 16 x 16 sprites over 10 frames count 2 * 256 * 10 = 5120 bytes.
    for (const SpriteEntry& entry : made) total += std::int64_t{entry.width} * entry.height * frameCount;
    if (total > MAX_BYTES) throw Error("Sprite data too large: " + std::to_string(total) + " bytes");
    tools::AseTools::boundFlattening(*doc, static_cast<int>(frameCount));

    for (std::int64_t i = 0; i < frameCount; ++i) {
        const std::vector<std::uint8_t> canvas = tools::AseTools::merge(*doc, static_cast<int>(i));
        // All sprites cut from a frame share its duration.
        const int duration = doc->frames[static_cast<std::size_t>(i)]->duration();
        for (std::size_t k = 0; k < made.size(); ++k)
            made[k].frames.push_back(
                {duration, cutClipped(canvas, width, height, cuts[k].x, cuts[k].y, made[k].width, made[k].height)});
    }
    // Nothing reaches sprites until every frame is cut, so a failure anywhere leaves the list as
    // it was.
    sprites.insert(sprites.end(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
}

// Builds fresh payloads on each call: U8 width, U8 height, I32 frame count, then for each frame an
// I32 duration and its width * height indices.
std::vector<std::shared_ptr<RomChunk>> Converter::getChunks() {
    std::vector<std::shared_ptr<RomChunk>> chunks;
    chunks.reserve(sprites.size());
    for (const SpriteEntry& sprite : sprites) {
        data::BytesOutput out;
        out.writeU8(sprite.width);
        out.writeU8(sprite.height);
        out.writeI32(static_cast<std::int64_t>(sprite.frames.size()));
        for (const SpriteEntryFrame& frame : sprite.frames) {
            out.writeI32(frame.duration);
            out.writeBytes(frame.data);
        }
        chunks.push_back(std::make_shared<SpriteChunk>(sprite.name, out.take()));
    }
    return chunks;
}

} // namespace qub::rom::converters::sprites::aseprite
