/*
 * Decodes a sprite payload into frames of width × height palette indices, each with its duration,
 * after checking that the whole frame list fits.
 */
#include "qub/rom/SpriteChunk.hpp"

#include "qub/Error.hpp"
#include "qub/data/BytesInput.hpp"
#include "qub/display/Sprite.hpp"
#include "qub/display/SpriteFrame.hpp"

#include <vector>

namespace qub::rom {

std::shared_ptr<display::Sprite> SpriteChunk::getSprite() const {
    data::BytesInput in(*data);
    const int width = in.readU8();
    const int height = in.readU8();
    const std::int32_t frameCount = in.readI32();
    if (frameCount < 0) throw Error(OUT_OF_BOUNDS);
    // Widened to 64 bits for the size check. For example, a 16 × 16 sprite with 3 frames needs (4
    // + 256) × 3 = 780 bytes.
    const std::int64_t frameBytes = static_cast<std::int64_t>(width) * height;
    // Each frame is a 4-byte duration and its pixels; checked before the frame list is allocated.
    in.require((4 + frameBytes) * frameCount);

    std::vector<display::SpriteFrame> frames;
    frames.reserve(static_cast<std::size_t>(frameCount));
    for (std::int32_t i = 0; i < frameCount; ++i) {
        const int duration = in.readI32();
        frames.emplace_back(in.readBytes(frameBytes), duration);
    }
    return std::make_shared<display::Sprite>(width, height, std::move(frames));
}

} // namespace qub::rom
