// The six chunk decoders on hand-made payloads: what they build, and the counts and sizes they refuse
// before allocating.
#include "qub/Error.hpp"
#include "qub/audio/AudioData.hpp"
#include "qub/display/Sprite.hpp"
#include "qub/rom/AudioSampleChunk.hpp"
#include "qub/rom/DataChunk.hpp"
#include "qub/rom/FontChunk.hpp"
#include "qub/rom/SpriteChunk.hpp"
#include "qub/rom/TilemapChunk.hpp"
#include "qub/rom/TilesetChunk.hpp"
#include "qub/text/Font.hpp"
#include "qub/tiles/Tilemap.hpp"
#include "qub/tiles/Tileset.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace qub::rom;

// Returns a with b appended, taking a by value so that a literal header and a body can be joined
// into one payload without changing either argument.
Bytes cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using qubtest::errorOf;

// A tile set payload is two size bytes, a 4-byte little-endian tile count, then size × size bytes
// per tile. Here 8 × 8 gives 64 bytes a tile, so 128 bytes hold exactly two tiles and tile 1
// begins at payload byte 64.
TEST(ChunkDecodersTest, TilesetTilesAreNumberedInPayloadOrder) {
    Bytes pixels(128);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i);
    const auto set = TilesetChunk("t", cat({8, 8, 2, 0, 0, 0}, pixels)).getTileset();
    EXPECT_EQ(set->tileSize, 8);
    EXPECT_EQ(set->hTiles, 16);
    EXPECT_EQ(set->vTiles, 16);
    ASSERT_EQ(set->numTiles(), 2);
    EXPECT_EQ(set->get(0)->indecies->at(0), 0);
    EXPECT_EQ(set->get(1)->indecies->at(0), 64);
    EXPECT_EQ(set->get(1)->indecies->at(63), 127);

    // A count of 0 with no pixel bytes still decodes, keeping the tile size with no tiles.
    const auto none = TilesetChunk("t", Bytes{8, 8, 0, 0, 0, 0}).getTileset();
    EXPECT_EQ(none->tileSize, 8);
    EXPECT_EQ(none->numTiles(), 0);

    // Bytes after the last tile are ignored; decoding twice gives independent sets.
    const TilesetChunk chunk("t", Bytes{1, 1, 1, 0, 0, 0, 9, 0xAA, 0xBB});
    // With size 1 and count 1, the single byte 9 is the whole tile, and 0xAA and 0xBB are left
    // over. Each call builds new sets and new tiles, so the two results share neither.
    const auto a = chunk.getTileset(), b = chunk.getTileset();
    EXPECT_NE(a, b);
    EXPECT_NE(a->get(0), b->get(0));
}

// Here the cell bytes after the two 4-byte dimensions are a 2-byte tile number (3, 0) and three
// flag bytes (1, 0, 0), in the order flipX, flipY, rot90cw.
TEST(ChunkDecodersTest, TilemapCellsAreSetRowByRowWithExactFlags) {
    // No tile-set name, 1 x 1, tile 3 flipped horizontally.
    const auto one = TilemapChunk("m", Bytes{0, 1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 1, 0, 0}).getTilemap(nullptr);
    ASSERT_EQ(one->hTiles, 1);
    ASSERT_EQ(one->vTiles, 1);
    const auto cell = one->get(0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->index, 3);
    EXPECT_TRUE(cell->flipX);
    EXPECT_FALSE(cell->flipY);
    EXPECT_FALSE(cell->rot90cw);

    // 3 x 2 cells numbered in reading order; the flags of each cell are from a table, and only 1 sets one.
    struct Flags {
        std::uint8_t a, b, c;
        bool flipX, flipY, rot;
    };
    const Flags flags[] = {{1, 0, 1, true, false, true},    {2, 2, 2, false, false, false},
                           {255, 1, 0, false, true, false}, {0, 0, 0, false, false, false},
                           {1, 1, 1, true, true, true},     {0, 255, 1, false, false, true}};
    auto tileset = std::make_shared<qub::tiles::Tileset>(8, 1, 1);
    // The name length 2 is followed by "ui", then width 3 and height 2 as 4-byte little-endian
    // numbers. Each loop pass then appends a 5-byte cell: tile number i, a zero high byte and the
    // three flag bytes.
    Bytes payload = {2, 'u', 'i', 3, 0, 0, 0, 2, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        payload = cat(payload, {static_cast<std::uint8_t>(i), 0, flags[i].a, flags[i].b, flags[i].c});
    // The map keeps the very tile set it was given, checked by pointer.
    const auto map = TilemapChunk("m", payload).getTilemap(tileset);
    EXPECT_EQ(map->tileset, tileset);
    ASSERT_EQ(map->hTiles, 3);
    ASSERT_EQ(map->vTiles, 2);
    for (int i = 0; i < 6; ++i) {
        // Cell i sits at column i % 3 and row i / 3, so cell 4 is at (1, 1) and the cells run row
        // by row.
        const auto c = map->get(i % 3, i / 3);
        ASSERT_NE(c, nullptr) << i; // tile number 0 is set too
        EXPECT_EQ(c->index, i);
        EXPECT_EQ(c->flipX, flags[i].flipX) << i;
        EXPECT_EQ(c->flipY, flags[i].flipY) << i;
        EXPECT_EQ(c->rot90cw, flags[i].rot) << i;
    }
}

TEST(ChunkDecodersTest, SpriteFontSoundAndData) {
    // Width 2 and height 1, then a 4-byte frame count of 2. Each frame is a 4-byte duration
    // followed by width × height pixel bytes, so the frames are (100, {1, 2}) and (50, {3, 4}).
    const auto sprite = SpriteChunk("s", Bytes{2, 1, 2, 0, 0, 0, 100, 0, 0, 0, 1, 2, 50, 0, 0, 0, 3, 4}).getSprite();
    EXPECT_EQ(sprite->width, 2);
    EXPECT_EQ(sprite->height, 1);
    ASSERT_EQ(sprite->frames.size(), 2u);
    EXPECT_EQ(sprite->frames[0].duration, 100);
    EXPECT_EQ(sprite->frames[1].data, (Bytes{3, 4}));
    EXPECT_TRUE(SpriteChunk("s", Bytes{4, 4, 0, 0, 0, 0}).getSprite()->frames.empty());

    // Three Cyrillic letters: 6 bytes, 3 characters.
    const auto font = FontChunk::fromBytes(Bytes{0xD0, 0xB0, 0xD0, 0xB1, 0xD0, 0xB2}, "ru")->getFont(nullptr);
    EXPECT_EQ(font->name, "ru");
    EXPECT_EQ(font->characters, u"\u0430\u0431\u0432");
    EXPECT_EQ(font->firstTileIndex, 0);
    EXPECT_EQ(font->numColors, 1);
    EXPECT_TRUE(FontChunk("e", Bytes{}).getFont(nullptr)->characters.empty());

    // One channel, a 3-byte rate of 0x44 + 0xAC × 256 = 44100, 16 bits per sample, then a 3-byte
    // data size of 4. The 4 bytes of 16-bit samples give length 2.
    const auto sound = AudioSampleChunk("a", Bytes{1, 0x44, 0xAC, 0, 16, 4, 0, 0, 1, 2, 3, 4}).getAudio();
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->rate, 44100);
    EXPECT_EQ(sound->bps, 16);
    EXPECT_EQ(sound->length, 2);
    EXPECT_EQ(sound->data->size(), 4u);
    EXPECT_EQ(AudioSampleChunk("a", Bytes{1, 0x44, 0xAC, 0, 16, 0, 0, 0}).getAudio()->length, 0);

    // Both calls hand back the same shared buffer, so the pointers compare equal.
    const auto raw = DataChunk::fromBytes(Bytes{1}, "d");
    EXPECT_EQ(raw->getBytes(), raw->getBytes());
}

TEST(ChunkDecodersTest, RefusesCountsAndSizesThatDoNotFit) {
    // Pairs a label for the failure report with a decoding call that must throw, and the exact
    // message it must throw.
    struct Case {
        const char* what;
        std::function<void()> decode;
        std::string message;
    };
    // Worked sizes for the cases below. A count of 0x7FFFFFFF followed by 1 byte must end as
    // UNEXPECTED_END. Two 2 × 2 tiles need 8 bytes, but 7 are given. 0xFFFFFFFF reads as −1 and
    // 0x80000000 as the most negative count, and both give OUT_OF_BOUNDS. A 0 × 2147483647 map
    // names both numbers in its message. The expected tile size is always the first size byte
    // squared: 8 × 4 expects 64 bytes, and 2 × 0 expects 4. Two map cells need 10 bytes, but 9 are
    // given.
    const Case cases[] = {
        {"tile set header cut short",
         [] {
             (void)TilesetChunk("t", Bytes{8, 8, 1}).getTileset();
         },
         qub::UNEXPECTED_END},
        {"tile count beyond the payload",
         [] {
             (void)TilesetChunk("t", Bytes{8, 8, 0xFF, 0xFF, 0xFF, 0x7F, 1}).getTileset();
         },
         qub::UNEXPECTED_END},
        {"one tile too many",
         [] {
             (void)TilesetChunk("t", cat({2, 2, 2, 0, 0, 0}, Bytes(7))).getTileset();
         },
         qub::UNEXPECTED_END},
        {"negative tile count",
         [] {
             (void)TilesetChunk("t", Bytes{8, 8, 0xFF, 0xFF, 0xFF, 0xFF}).getTileset();
         },
         qub::OUT_OF_BOUNDS},
        {"tiles of edge 0",
         [] {
             (void)TilesetChunk("t", Bytes{0, 0, 0xFF, 0xFF, 0xFF, 0x7F}).getTileset();
         },
         "Invalid tile size 0 for 2147483647 tiles"},
        {"tiles of height 0 and a huge count",
         [] {
             (void)TilesetChunk("t", Bytes{2, 0, 0x4D, 0x4F, 0x52, 0x51}).getTileset();
         },
         "Invalid data size for the tile (2 x 2 = 4 bytes expected)"},
        {"tiles not square",
         [] {
             (void)TilesetChunk("t", cat({8, 4, 1, 0, 0, 0}, Bytes(32))).getTileset();
         },
         "Invalid data size for the tile (8 x 8 = 64 bytes expected)"},
        {"tile map name cut short",
         [] {
             (void)TilemapChunk("m", Bytes{5, 'a'}).getTilemap(nullptr);
         },
         qub::UNEXPECTED_END},
        {"tile map cells beyond the payload",
         [] {
             (void)TilemapChunk("m", Bytes{0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 1, 0}).getTilemap(nullptr);
         },
         qub::UNEXPECTED_END},
        {"tile map whose cell count overflows a byte count",
         [] {
             (void)TilemapChunk("m", Bytes{0, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F}).getTilemap(nullptr);
         },
         qub::UNEXPECTED_END},
        {"tile map one cell short",
         [] {
             (void)TilemapChunk("m", cat({0, 2, 0, 0, 0, 1, 0, 0, 0}, Bytes(9))).getTilemap(nullptr);
         },
         qub::UNEXPECTED_END},
        {"negative tile map width",
         [] {
             (void)TilemapChunk("m", Bytes{0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}).getTilemap(nullptr);
         },
         qub::OUT_OF_BOUNDS},
        {"negative tile map height",
         [] {
             (void)TilemapChunk("m", Bytes{0, 1, 0, 0, 0, 0, 0, 0, 0x80}).getTilemap(nullptr);
         },
         qub::OUT_OF_BOUNDS},
        {"tile map of no columns and many lines",
         [] {
             (void)TilemapChunk("m", Bytes{0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}).getTilemap(nullptr);
         },
         "Invalid tile map size: 0 x 2147483647"},
        {"frame count beyond the payload",
         [] {
             (void)SpriteChunk("s", Bytes{0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}).getSprite();
         },
         qub::UNEXPECTED_END},
        {"frame pixels cut short",
         [] {
             (void)SpriteChunk("s", Bytes{2, 2, 1, 0, 0, 0, 9, 0, 0, 0, 1}).getSprite();
         },
         qub::UNEXPECTED_END},
        {"negative frame count",
         [] {
             (void)SpriteChunk("s", Bytes{1, 1, 0xFF, 0xFF, 0xFF, 0xFF}).getSprite();
         },
         qub::OUT_OF_BOUNDS},
        {"sound header cut short",
         [] {
             (void)AudioSampleChunk("a", Bytes{1, 0x44, 0xAC, 0, 16}).getAudio();
         },
         qub::UNEXPECTED_END},
        {"sound bytes beyond the payload",
         [] {
             (void)AudioSampleChunk("a", Bytes{1, 0x44, 0xAC, 0, 16, 0xFF, 0xFF, 0xFF, 1}).getAudio();
         },
         qub::UNEXPECTED_END},
        {"sound of no channels",
         [] {
             (void)AudioSampleChunk("a", Bytes{0, 0x44, 0xAC, 0, 16, 0, 0, 0}).getAudio();
         },
         "Invalid channel count: 0"},
        {"sound of 12-bit samples",
         [] {
             (void)AudioSampleChunk("a", Bytes{1, 0x44, 0xAC, 0, 12, 0, 0, 0}).getAudio();
         },
         "Unsupported bits per sample: 12"},
        {"sound of 0-bit samples",
         [] {
             (void)AudioSampleChunk("a", Bytes{2, 0x44, 0xAC, 0, 0, 0, 0, 0}).getAudio();
         },
         "Unsupported bits per sample: 0"},
    };
    // Each case is checked on its own, so one failure still runs the rest, and the label names the
    // case that failed.
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.decode), c.message) << c.what;

    // Every accepted sample width decodes.
    for (const std::uint8_t bits : {8, 16, 24, 32})
        EXPECT_EQ(AudioSampleChunk("a", Bytes{2, 0x44, 0xAC, 0, bits, 0, 0, 0}).getAudio()->bps, bits);
}

} // namespace
