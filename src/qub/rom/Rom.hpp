// The decoded ROM image: the palette and every asset by name, one map per kind. The ROM owns the assets;
// users share them (a sprite taken from it is the ROM's object, not a copy).
#pragma once

#include "qub/Palette.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qub {
namespace audio {
class AudioData;
class IAudioBuffer;
} // namespace audio
namespace display {
class Sprite;
}
namespace text {
class Font;
}
namespace tiles {
class Tileset;
class Tilemap;
} // namespace tiles
} // namespace qub

namespace qub::rom {

class Rom {
  public:
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;
    using AudioDataMap = std::map<std::string, std::shared_ptr<audio::AudioData>>;
    using AudioBufferMap = std::map<std::string, std::shared_ptr<audio::IAudioBuffer>>;
    using DataMap = std::map<std::string, Bytes>;
    using FontMap = std::map<std::string, std::shared_ptr<text::Font>>;
    using SpriteMap = std::map<std::string, std::shared_ptr<display::Sprite>>;
    using TilemapMap = std::map<std::string, std::shared_ptr<tiles::Tilemap>>;
    using TilesetMap = std::map<std::string, std::shared_ptr<tiles::Tileset>>;

    // The argument order differs from the field order; audioBuffers starts as a new empty map.
    Rom(Palette palette, AudioDataMap audioData, TilesetMap tilesets, TilemapMap tilemaps, SpriteMap sprites,
        FontMap fonts, DataMap data);
    ~Rom();

    // "QROM" read as a big-endian number; stored little-endian, the image begins 4D 4F 52 51.
    static constexpr std::uint32_t MAGIC_NUMBER = 0x51524F4D;

    // Reads a ROM image (zlib-compressed unless told otherwise); throws qub::Error on malformed input.
    static std::shared_ptr<Rom> fromBytes(std::span<const std::uint8_t> bytes, bool compressed = false);

    Palette palette;
    AudioDataMap audioData;
    // Filled by the engine at start: one platform sound per entry of audioData, under the same name.
    AudioBufferMap audioBuffers;
    DataMap data;
    FontMap fonts;
    SpriteMap sprites;
    TilemapMap tilemaps;
    TilesetMap tilesets;
};

} // namespace qub::rom
