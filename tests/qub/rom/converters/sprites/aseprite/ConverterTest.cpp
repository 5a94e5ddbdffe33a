// The sprite converter: whole-canvas sprites, sprites cut by slice keys (clipped at the canvas
// edges), the one-byte size limit, and the chunks it hands out.
#include "qub/rom/converters/sprites/aseprite/Converter.hpp"

#include "qub/Error.hpp"
#include "qub/Palette.hpp"
#include "qub/display/Sprite.hpp"
#include "qub/formats/Files.hpp"
#include "qub/formats/PngFixture.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/rom/SpriteChunk.hpp"
#include "qub/rom/converters/AseFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using qub::rom::converters::sprites::aseprite::Converter;
using qub::testing::addSlice;
using qub::testing::bytesOf;
using qub::testing::key;
using qub::testing::makeAse;
using Bytes = std::vector<std::uint8_t>;

namespace {

// 3 x 2 canvas, two frames: frame 0 indices 1..6, frame 1 indices 11..16.
std::shared_ptr<ase::Ase> twoFrames() {
    return makeAse(3, 2, 1, {{{0, 0, 0, 3, 2, {1, 2, 3, 4, 5, 6}}}, {{0, 0, 0, 3, 2, {11, 12, 13, 14, 15, 16}}}});
}

} // namespace

TEST(SpriteConverter, WholeCanvasAndSlices) {
    Converter converter;
    EXPECT_TRUE(converter.getChunks().empty());
    auto plain = twoFrames();
    converter.addSprites(bytesOf(*plain), "ship");
    ASSERT_EQ(converter.sprites.size(), 1u);
    const auto& ship = converter.sprites[0];
    EXPECT_EQ(ship.name, "ship");
    EXPECT_EQ(ship.width, 3);
    EXPECT_EQ(ship.height, 2);
    ASSERT_EQ(ship.frames.size(), 2u);
    EXPECT_EQ(ship.frames[0].duration, plain->frames[0]->duration());
    EXPECT_EQ(ship.frames[1].duration, plain->frames[1]->duration());
    EXPECT_EQ(ship.frames[1].data, (Bytes{11, 12, 13, 14, 15, 16}));

    struct Case {
        const char* what;
        ase::chunks::SliceKey k;
        Bytes frame0;
    };
    const Case cases[] = {
        {"inside", key(1, 0, 2, 2), {2, 3, 5, 6}},
        {"past the right edge: clipped, not the next row", key(2, 0, 2, 2), {3, 0, 6, 0}},
        {"past the bottom", key(0, 1, 2, 2), {4, 5, 0, 0}},
        {"before the origin", key(-1, -1, 2, 2), {0, 0, 0, 1}},
        {"outside", key(5, 5, 1, 1), {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = twoFrames();
        addSlice(*doc, "part", {c.k});
        Converter cut;
        cut.addSprites(bytesOf(*doc), "file");
        ASSERT_EQ(cut.sprites.size(), 1u);
        EXPECT_EQ(cut.sprites[0].name, "part");
        EXPECT_EQ(cut.sprites[0].width, c.k.width);
        ASSERT_EQ(cut.sprites[0].frames.size(), 2u);
        EXPECT_EQ(cut.sprites[0].frames[0].data, c.frame0);
    }

    // Two keys give two sprites of the slice's name; a slice without keys still suppresses the
    // whole-canvas sprite.
    auto keyed = twoFrames();
    addSlice(*keyed, "a", {key(0, 0, 1, 1), key(2, 1, 1, 1)});
    addSlice(*keyed, "empty", {});
    Converter slices;
    slices.addSprites(bytesOf(*keyed), "file");
    ASSERT_EQ(slices.sprites.size(), 2u);
    EXPECT_EQ(slices.sprites[1].name, "a");
    EXPECT_EQ(slices.sprites[1].frames[1].data, Bytes{16});
    auto none = twoFrames();
    addSlice(*none, "empty", {});
    Converter noSprite;
    noSprite.addSprites(bytesOf(*none), "file");
    EXPECT_TRUE(noSprite.sprites.empty());

    // Chunks accumulate over files and decode to the same pictures.
    converter.addSprites(bytesOf(*keyed), "file");
    const auto chunks = converter.getChunks();
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0]->name, "ship");
    EXPECT_EQ(chunks[2]->name, "a");
    const auto& p = *chunks[0]->data;
    EXPECT_EQ(Bytes(p.begin(), p.begin() + 6), (Bytes{3, 2, 2, 0, 0, 0}));
    const auto sprite = std::static_pointer_cast<qub::rom::SpriteChunk>(chunks[0])->getSprite();
    EXPECT_EQ(sprite->frames.size(), 2u);
    EXPECT_EQ(converter.getChunks().size(), 3u);
}

TEST(SpriteConverter, Refusals) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<ase::chunks::SliceKey> keys;
        const char* error;
    };
    const Case cases[] = {
        {"255 wide", 255, 1, {}, ""},
        {"256 wide", 256, 1, {}, "Sprite cannot be larger than 255px for any dimension"},
        {"256 high", 1, 256, {}, "Sprite cannot be larger than 255px for any dimension"},
        {"key 256 wide", 8, 8, {key(0, 0, 256, 1)}, "Sprite cannot be larger than 255px for any dimension"},
        {"big canvas, small key", 300, 300, {key(0, 0, 16, 16)}, ""},
        {"1100 keys of 255 x 255", 8, 8, std::vector(1100, key(0, 0, 255, 255)),
         "Sprite data too large: 71527500 bytes"},
        {"declared 65535 x 65535 canvas", 65535, 65535, {key(0, 0, 8, 8)}, "Canvas too large: 65535 x 65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = makeAse(c.width, c.height, 1, {{}});
        if (!c.keys.empty()) addSlice(*doc, "s", c.keys);
        Converter converter;
        try {
            converter.addSprites(bytesOf(*doc), "s");
            EXPECT_STREQ("", c.error);
        } catch (const qub::Error& e) {
            EXPECT_STREQ(e.what(), c.error);
            EXPECT_TRUE(converter.sprites.empty());
        }
    }
    Converter converter;
    auto rgba = ase::Ase::create(4, 4, 32);
    try {
        converter.addSprites(bytesOf(*rgba), "x");
        ADD_FAILURE();
    } catch (const qub::Error& e) {
        EXPECT_STREQ(e.what(), "Only indexed aseprite files are supported at the moment");
    }
}

TEST(SpriteConverter, RealIndexedFilesReadBack) {
    const std::string root = std::string(QUB_TESTDATA_DIR) + "/aseprite/";
    int converted = 0;
    for (const char* dir : {"asefile", "editor-tests"}) {
        for (const auto& e : std::filesystem::directory_iterator(root + dir)) {
            if (e.path().extension() != ".aseprite") continue;
            SCOPED_TRACE(e.path().string());
            Converter converter;
            try {
                converter.process(e.path().string(), qub::Palette());
            } catch (const qub::Error&) {
                continue; // RGBA, grey, or a file the reader refuses
            }
            qub::data::BytesOutput out;
            out.writeU32(qub::rom::Rom::MAGIC_NUMBER);
            out.writeU8(0);
            for (const auto& c : converter.getChunks()) c->write(out);
            const auto rom = qub::rom::Rom::fromBytes(out.bytes(), false);
            EXPECT_FALSE(rom->sprites.empty());
            for (const auto& s : converter.sprites) {
                ASSERT_TRUE(rom->sprites.count(s.name));
                EXPECT_EQ(rom->sprites.at(s.name)->frames.size(), s.frames.size());
            }
            ++converted;
        }
    }
    EXPECT_GT(converted, 5);
}
