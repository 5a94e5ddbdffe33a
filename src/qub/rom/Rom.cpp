// The ROM record; its reader lives in RomReader.cpp.
#include "qub/rom/Rom.hpp"

namespace qub::rom {

Rom::Rom(Palette palette, AudioDataMap audioData, TilesetMap tilesets, TilemapMap tilemaps, SpriteMap sprites,
         FontMap fonts, DataMap data)
    : palette(std::move(palette)), audioData(std::move(audioData)), data(std::move(data)), fonts(std::move(fonts)),
      sprites(std::move(sprites)), tilemaps(std::move(tilemaps)), tilesets(std::move(tilesets)) {}

// Defined here, not in the header, so that holders of a Rom need not see every asset class.
Rom::~Rom() = default;

} // namespace qub::rom
