// A ROM chunk holding a font's characters as UTF-8; the glyphs are the tile set named "font:" + name.
#pragma once

#include "qub/rom/RomChunk.hpp"

#include <utility>

namespace qub::text {
class Font;
}
namespace qub::tiles {
class Tileset;
}

namespace qub::rom {

class FontChunk : public RomChunk {
  public:
    static constexpr int CHUNK_TYPE = 4;

    FontChunk(std::string name, std::vector<std::uint8_t> data)
        : RomChunk(CHUNK_TYPE, std::move(name), std::move(data)) {}
    FontChunk(std::string name, Bytes data) : RomChunk(CHUNK_TYPE, std::move(name), std::move(data)) {}

    // Payload first, name second, unlike the constructor.
    [[nodiscard]] static std::shared_ptr<FontChunk> fromBytes(std::vector<std::uint8_t> bytes, std::string name) {
        return std::make_shared<FontChunk>(std::move(name), std::move(bytes));
    }

    [[nodiscard]] std::shared_ptr<text::Font> getFont(std::shared_ptr<tiles::Tileset> tileset) const;
};

} // namespace qub::rom
