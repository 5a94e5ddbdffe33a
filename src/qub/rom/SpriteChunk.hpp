// A ROM chunk holding a sprite: U8 width, U8 height, I32 frame count, then per frame an I32
// duration in milliseconds and width x height palette indices.
#pragma once

#include "qub/rom/RomChunk.hpp"

#include <utility>

namespace qub::display {
class Sprite;
}

namespace qub::rom {

class SpriteChunk : public RomChunk {
  public:
    static constexpr int CHUNK_TYPE = 3;

    SpriteChunk(std::string name, std::vector<std::uint8_t> data)
        : RomChunk(CHUNK_TYPE, std::move(name), std::move(data)) {}
    SpriteChunk(std::string name, Bytes data) : RomChunk(CHUNK_TYPE, std::move(name), std::move(data)) {}

    [[nodiscard]] std::shared_ptr<display::Sprite> getSprite() const;
};

} // namespace qub::rom
