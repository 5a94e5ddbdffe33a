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
#include "support/Errors.hpp"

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
    // One layer with a cel covering the whole canvas in each frame. Frame 0 reads 1 2 3 / 4 5 6 by
    // rows.
    return makeAse(3, 2, 1, {{{0, 0, 0, 3, 2, {1, 2, 3, 4, 5, 6}}}, {{0, 0, 0, 3, 2, {11, 12, 13, 14, 15, 16}}}});
}

} // namespace

// Without slices, a file gives one sprite named by the given name. It has the canvas size and one
// frame per document frame, each with that frame's duration and its indices in row-major order.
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
    // On the canvas 1 2 3 / 4 5 6, key (2,0,2,2) covers columns 2 and 3. Column 3 lies outside and
    // gives 0, not the 4 that starts the next row: {3,0,6,0}. Key (-1,-1,2,2) reaches the canvas
    // only at its local (1,1): {0,0,0,1}.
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
        // The sprite keeps the key's width even when the key is clipped.
        EXPECT_EQ(cut.sprites[0].width, c.k.width);
        ASSERT_EQ(cut.sprites[0].frames.size(), 2u);
        EXPECT_EQ(cut.sprites[0].frames[0].data, c.frame0);
    }

    // Two keys give two sprites of the slice's name; a slice without keys still suppresses the
    // whole-canvas sprite.
    auto keyed = twoFrames();
    // The second key (2,1) picks index 6 in frame 0 and 16 in frame 1. The keyless slice adds no
    // sprite.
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
    // A keyless slice alone still stops the whole-canvas sprite, so the file gives no sprites.
    EXPECT_TRUE(noSprite.sprites.empty());

    // Chunks accumulate over files and decode to the same pictures.
    converter.addSprites(bytesOf(*keyed), "file");
    const auto chunks = converter.getChunks();
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0]->name, "ship");
    EXPECT_EQ(chunks[2]->name, "a");
    const auto& p = *chunks[0]->data;
    // The header starts with width 3 and height 2; its third byte equals the frame count, 2 here.
    EXPECT_EQ(Bytes(p.begin(), p.begin() + 6), (Bytes{3, 2, 2, 0, 0, 0}));
    // getSprite decodes the chunk back into a sprite, which keeps both frames.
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
    // Each side must be at most 255, whether it comes from the canvas or from a key. The total is
    // checked too: 1100 keys of 255 x 255 x 1 frame gives 1100 x 65025 = 71527500 bytes. A huge
    // declared canvas is refused even when its key is small.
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
        EXPECT_EQ(qubtest::errorOf([&] { converter.addSprites(bytesOf(*doc), "s"); }), c.error);
        // Sprites stay empty exactly when an error is expected.
        EXPECT_EQ(converter.sprites.empty(), *c.error != 0);
    }
    Converter converter;
    // A colour depth of 32 gives a non-indexed document.
    auto rgba = ase::Ase::create(4, 4, 32);
    EXPECT_EQ(qubtest::errorOf([&] { converter.addSprites(bytesOf(*rgba), "x"); }),
              "Only indexed aseprite files are supported at the moment");
}

// A file of a few hundred bytes may declare a canvas and frames (or cels repeated by links)
// that would keep the converter merging for minutes; the whole flattening is bounded up front.
TEST(SpriteConverter, BoundsTheWholeFlattening) {
    // NONE leaves every frame empty. TO_FIRST links each later frame to frame 0, and CHAIN links
    // each frame to the one before it.
    enum Links { NONE, TO_FIRST, CHAIN }; // how later frames show the cel of frame 0
    struct Case {
        const char* what;
        int side, frames;
        Links links;
        const char* error;
    };
    // Frame count and canvas size are checked together. At 2048 x 2048, 33 empty frames pass but
    // 33 frames showing a whole-canvas cel do not, so what the frames show counts as well as their
    // number.
    const Case cases[] = {
        {"8000 x 8000, 300 empty frames", 8000, 300, NONE,
         "Too much to flatten: 300 frames of 8000 x 8000 with 1 layers"},
        {"2048 x 2048, 33 empty frames", 2048, 33, NONE, ""},
        {"2048 x 2048, 33 frames showing a whole-canvas cel", 2048, 33, TO_FIRST,
         "Too much to flatten: 33 frames of 2048 x 2048 with 1 layers"},
        {"2048 x 2048, 8 frames showing a whole-canvas cel", 2048, 8, TO_FIRST, ""},
        {"each frame linked to the one before, 5000 frames", 1, 5000, CHAIN,
         "Too much to flatten: 5000 frames of 1 x 1 with 1 layers"},
        {"each frame linked to the one before, 500 frames", 1, 500, CHAIN, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<qub::testing::CelSpec>> frames(static_cast<std::size_t>(c.frames));
        // Frame 0 gets a single cel of index 1 filling the whole canvas.
        if (c.links != NONE) frames[0] = {{0, 0, 0, c.side, c.side, Bytes(std::size_t(c.side) * c.side, 1)}};
        auto doc = makeAse(c.side, c.side, 1, frames);
        if (c.links != NONE)
            for (int f = 1; f < c.frames; ++f)
                doc->frames[static_cast<std::size_t>(f)]->linkCel(0, c.links == CHAIN ? f - 1 : 0);
        addSlice(*doc, "s", {key(0, 0, 1, 1)}); // small sprites: only the flattening is large
        Converter converter;
        EXPECT_EQ(qubtest::errorOf([&] { converter.addSprites(bytesOf(*doc), "s"); }), c.error);
        if (*c.error == 0 && c.links != NONE) {
            // The last frame's 1 x 1 sprite shows index 1, so links are followed back to frame 0's
            // cel.
            EXPECT_EQ(converter.sprites.at(0).frames.back().data, Bytes{1});
        }
    }
}

// Real files that the converter refuses are skipped. For the rest, the chunks are written after
// MAGIC_NUMBER and a zero byte, then read back with Rom::fromBytes. Each sprite must come back by
// name with its frame count.
TEST(SpriteConverter, RealIndexedFilesReadBack) {
    const std::string root = std::string(QUB_TESTDATA_DIR) + "/aseprite/";
    int converted = 0;
    for (const char* dir : {"asefile", "editor-tests"}) {
        for (const auto& e : std::filesystem::directory_iterator(root + dir)) {
            if (e.path().extension() != ".aseprite") continue;
            SCOPED_TRACE(e.path().string());
            Converter converter;
            // RGBA, grey, tile maps, another transparent index, or a file the reader refuses.
            if (!qubtest::errorOf([&] { converter.process(e.path().string(), qub::Palette()); }).empty()) continue;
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
    // At least six files must convert, so a test-data directory without them cannot pass.
    EXPECT_GT(converted, 5);
}
