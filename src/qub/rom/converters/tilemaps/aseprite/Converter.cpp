// Reads the file whole and keeps the pair that TilemapChunk::fromAseprite makes.
#include "qub/rom/converters/tilemaps/aseprite/Converter.hpp"

#include "qub/formats/Files.hpp"
#include "qub/rom/TilemapChunk.hpp"
#include "qub/rom/TilesetChunk.hpp"

namespace qub::rom::converters::tilemaps::aseprite {

// The members are assigned only after fromAseprite returns both chunks, so a read or conversion
// failure leaves the previous pair; the palette argument is not used.
Converter& Converter::process(const std::string& path, const Palette&) {
    const std::vector<std::uint8_t> bytes = formats::readFile(path);
    TilemapChunkPair pair = TilemapChunk::fromAseprite(bytes, chunkName(path));
    tilesetChunk = std::move(pair.tilesetChunk);
    tilemapChunk = std::move(pair.tilemapChunk);
    return *this;
}

// The vector holds the member pointers themselves, so each call gives the current pair.
std::vector<std::shared_ptr<RomChunk>> Converter::getChunks() { return {tilesetChunk, tilemapChunk}; }

} // namespace qub::rom::converters::tilemaps::aseprite
