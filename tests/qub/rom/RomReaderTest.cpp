// Whole ROM images read byte for byte: header, palette, chunk dispatch, name clashes, compression,
// and every refusal of a malformed image.
#include "qub/Error.hpp"
#include "qub/audio/AudioData.hpp"
#include "qub/data/BytesOutput.hpp"
#include "qub/data/Zlib.hpp"
#include "qub/display/Sprite.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/rom/RomChunk.hpp"
#include "qub/text/Font.hpp"
#include "qub/tiles/Tilemap.hpp"
#include "qub/tiles/Tileset.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using qub::rom::Rom;
using qub::rom::RomChunk;

// Magic, palette, then the chunks as given.
Bytes image(const std::vector<std::uint32_t>& colors, const std::vector<RomChunk>& chunks) {
    // Writes the magic number as a 4-byte value, the colour count as one byte and each colour as 3
    // bytes, then frames each chunk. Palettes are therefore limited to the count one byte can
    // hold.
    qub::data::BytesOutput out;
    out.writeU32(Rom::MAGIC_NUMBER);
    out.writeU8(static_cast<std::int64_t>(colors.size()));
    for (auto c : colors) out.writeU24(c);
    for (const auto& chunk : chunks) chunk.write(out);
    return out.take();
}

// Only the low byte of the 4-byte tile count is set, so this helper suits counts under 256. size ×
// size × count fill bytes follow.
Bytes tilesetPayload(int size, int count, std::uint8_t fill) {
    Bytes p = {
        static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(count), 0, 0, 0};
    p.insert(p.end(), static_cast<std::size_t>(size * size * count), fill);
    return p;
}

// Chunks alone, to append after an image.
Bytes chunkBytes(const std::vector<RomChunk>& chunks) {
    qub::data::BytesOutput out;
    for (const auto& chunk : chunks) chunk.write(out);
    return out.take();
}

// The map has no tile set name, is 1 × 1 and holds tile 1 with no flags. The sprite is 1 × 1 with
// one frame of duration 100 and pixel 5. The sound is mono, 44100 Hz, 16-bit, with no data bytes.
const Bytes ONE_BY_ONE_MAP = {0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0};
const Bytes ONE_PIXEL_SPRITE = {1, 1, 1, 0, 0, 0, 100, 0, 0, 0, 5};
const Bytes SILENT_SOUND = {1, 0x44, 0xAC, 0, 16, 0, 0, 0};

// Runs the reader on the bytes and returns the message it throws, so each case below is a single
// comparison.
std::string errorOf(const Bytes& bytes, bool compressed = false) {
    return qubtest::errorOf([&] { (void)Rom::fromBytes(bytes, compressed); });
}

TEST(RomReaderTest, ReadsTheSmallestImagesByteForByte) {
    // The four magic bytes, then 1 colour stored low byte first, then one kind-5 chunk named "a"
    // with payload {7, 9}: 4 + 1 + 3 + 9 = 17 bytes.
    const Bytes seventeen = {0x4D, 0x4F, 0x52, 0x51, 0x01, 0x2C, 0x1C, 0x1A, 0x05,
                             0x01, 0x61, 0x02, 0x00, 0x00, 0x00, 0x07, 0x09};
    const auto rom = Rom::fromBytes(seventeen, false);
    ASSERT_EQ(rom->palette.size(), 1);
    // The 3 colour bytes read as 0x1A1C2C and are stored with 0xFF in the low byte.
    EXPECT_EQ(rom->palette.get(0), 0x1A1C2CFFu);
    ASSERT_EQ(rom->data.size(), 1u);
    EXPECT_EQ(*rom->data.at("a"), (Bytes{7, 9}));
    EXPECT_TRUE(rom->tilesets.empty() && rom->tilemaps.empty() && rom->sprites.empty() && rom->fonts.empty() &&
                rom->audioData.empty() && rom->audioBuffers.empty());

    // The magic number and a colour count of 0 make a complete, empty image.
    const auto empty = Rom::fromBytes(Bytes{0x4D, 0x4F, 0x52, 0x51, 0x00}, false);
    EXPECT_EQ(empty->palette.size(), 0);
    EXPECT_TRUE(empty->data.empty() && empty->tilesets.empty() && empty->tilemaps.empty() && empty->sprites.empty() &&
                empty->fonts.empty() && empty->audioData.empty() && empty->audioBuffers.empty());
}

TEST(RomReaderTest, FilesEachKindInItsOwnMap) {
    // A tile set and a tile map of one name, a sprite and a sound of one name, an empty name, and a
    // chunk of an unknown kind between two sprites.
    Bytes bytes =
        image({0x000000, 0xFFFFFF}, {RomChunk(1, "ui", tilesetPayload(2, 1, 1)), RomChunk(2, "ui", ONE_BY_ONE_MAP),
                                     RomChunk(3, "boom", ONE_PIXEL_SPRITE)});
    // The unknown chunk is spliced in as raw bytes because RomChunk::write refuses kind 7.
    const Bytes unknown = {7, 3, 'o', 'd', 'd', 3, 0, 0, 0, 1, 2, 3};
    bytes.insert(bytes.end(), unknown.begin(), unknown.end());
    const Bytes rest =
        chunkBytes({RomChunk(3, "", ONE_PIXEL_SPRITE), RomChunk(6, "boom", SILENT_SOUND),
                    RomChunk(1, "font:tiny", tilesetPayload(2, 2, 1)), RomChunk(4, "tiny", Bytes{'a', 'b'})});
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    const auto rom = Rom::fromBytes(bytes, false);
    EXPECT_EQ(rom->palette.size(), 2);
    // The two sets are "ui" and "font:tiny". Sprite "boom" and sound "boom" do not clash because
    // each kind has its own map, and the kind-7 chunk "odd" lands in none of them.
    ASSERT_EQ(rom->tilesets.size(), 2u);
    ASSERT_EQ(rom->tilemaps.size(), 1u);
    ASSERT_EQ(rom->sprites.size(), 2u);
    EXPECT_EQ(rom->sprites.count(""), 1u);
    EXPECT_EQ(rom->sprites.count("odd"), 0u);
    ASSERT_EQ(rom->audioData.size(), 1u);
    EXPECT_EQ(rom->data.size(), 0u);
    EXPECT_EQ(rom->tilemaps.at("ui")->tileset, rom->tilesets.at("ui"));
    const auto& font = *rom->fonts.at("tiny");
    EXPECT_EQ(font.name, "tiny");
    EXPECT_EQ(font.characters, u"ab");
    // A font named "tiny" takes the tile set named "font:tiny".
    EXPECT_EQ(font.tileset, rom->tilesets.at("font:tiny"));
    EXPECT_EQ(rom->sprites.at("boom")->frames.at(0).duration, 100);
    EXPECT_EQ(rom->audioData.at("boom")->rate, 44100);
}

TEST(RomReaderTest, ALaterChunkReplacesAnEarlierOneOfTheSameName) {
    const Bytes bytes = image({}, {RomChunk(1, "ui", tilesetPayload(2, 1, 1)), RomChunk(2, "ui", ONE_BY_ONE_MAP),
                                   RomChunk(1, "ui", tilesetPayload(4, 3, 2))});
    const auto rom = Rom::fromBytes(bytes, false);
    // The map took the set that was filed under "ui" when the map was read, so a later set of the
    // same name replaces the entry but not the map's link.
    const auto& map = rom->tilemaps.at("ui");
    // The map was built on the first set; the map of sets keeps the second.
    EXPECT_EQ(map->tileset->tileSize, 2);
    EXPECT_EQ(rom->tilesets.at("ui")->tileSize, 4);
    EXPECT_EQ(rom->tilesets.at("ui")->numTiles(), 3);
}

TEST(RomReaderTest, ReadsCompressedImagesOnlyWhenTold) {
    const Bytes raw = image({0x1A1C2C}, {RomChunk(5, "a", Bytes{7, 9})});
    const Bytes packed = qub::data::deflate(raw);
    EXPECT_EQ(*Rom::fromBytes(packed, true)->data.at("a"), (Bytes{7, 9}));
    // Compressed bytes read without the flag fail at the magic number check.
    EXPECT_EQ(errorOf(packed, false), "Invalid magic number");

    Bytes corrupt = packed;
    corrupt[corrupt.size() - 1] ^= 0xFF; // Adler-32 no longer matches
    // The message has to start with the zlib prefix; rfind at position 0 tests for a prefix.
    // Uncompressed bytes read with the flag fail the same way.
    EXPECT_EQ(errorOf(corrupt, true).rfind("Invalid zlib stream: ", 0), 0u) << errorOf(corrupt, true);
    EXPECT_EQ(errorOf(raw, true).rfind("Invalid zlib stream: ", 0), 0u);
}

TEST(RomReaderTest, RefusesMalformedImages) {
    // A valid header with one colour and no chunks, so each withTail case fails only in the chunk
    // framing that follows.
    const Bytes header = image({0x102030}, {});
    auto withTail = [&](const Bytes& tail) {
        Bytes b = header;
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        std::string message;
    };
    // Two colours need 6 bytes, but 4 are given. 0xFFFFFFFE reads as a length of −2. A tile map
    // needs an earlier set of exactly its own name, and a font needs an earlier "font:" set.
    // Errors thrown by the decoders reach the caller unchanged: one 8 × 8 tile needs 64 bytes, but
    // 1 is given.
    const Case cases[] = {
        {"empty", {}, qub::UNEXPECTED_END},
        {"magic cut short", {0x4D, 0x4F, 0x52}, qub::UNEXPECTED_END},
        {"wrong magic", {0x51, 0x52, 0x4F, 0x4D, 0}, "Invalid magic number"},
        {"no colour count", {0x4D, 0x4F, 0x52, 0x51}, qub::UNEXPECTED_END},
        {"colours cut short", {0x4D, 0x4F, 0x52, 0x51, 2, 1, 2, 3, 4}, qub::UNEXPECTED_END},
        {"chunk name cut short", withTail({5, 4, 'a'}), qub::UNEXPECTED_END},
        {"chunk length cut short", withTail({5, 0, 1, 0}), qub::UNEXPECTED_END},
        {"chunk longer than the image", withTail({5, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2}), qub::UNEXPECTED_END},
        {"negative chunk length", withTail({5, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 2}), qub::OUT_OF_BOUNDS},
        {"tile map before its tile set", image({}, {RomChunk(2, "ui", ONE_BY_ONE_MAP)}),
         "Tile map \"ui\" needs the tile set \"ui\" earlier in the ROM"},
        {"tile map after a set of another name",
         image({}, {RomChunk(1, "hud", tilesetPayload(2, 1, 1)), RomChunk(2, "ui", ONE_BY_ONE_MAP)}),
         "Tile map \"ui\" needs the tile set \"ui\" earlier in the ROM"},
        {"font before its tile set",
         image({}, {RomChunk(4, "russian", Bytes{'a'}), RomChunk(1, "font:russian", tilesetPayload(2, 1, 1))}),
         "Font \"russian\" needs the tile set \"font:russian\" earlier in the ROM"},
        {"decoder failure passes through", image({}, {RomChunk(1, "t", Bytes{8, 4, 1, 0, 0, 0, 1})}),
         qub::UNEXPECTED_END},
        {"non-square tiles",
         image({}, {RomChunk(1, "t",
                             [] {
                                 // 32 zero bytes are half of the 64 that the first size byte, 8,
                                 // calls for.
                                 Bytes p = {8, 4, 1, 0, 0, 0};
                                 p.resize(p.size() + 32);
                                 return p;
                             }())}),
         "Invalid data size for the tile (8 x 8 = 64 bytes expected)"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.bytes), c.message) << c.what;
}

} // namespace
