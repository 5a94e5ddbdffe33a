// The chunk framework and every chunk kind's payload: what is read from a payload is written
// back as the same bytes, with the size computed to match.
#include "ase/chunks/Chunk.hpp"
#include "ase/AseTestFiles.hpp"
#include "ase/chunks/CelChunk.hpp"
#include "ase/chunks/ColorProfileChunk.hpp"
#include "ase/chunks/ExternalFilesChunk.hpp"
#include "ase/chunks/LayerChunk.hpp"
#include "ase/chunks/OldPaleteChunk.hpp"
#include "ase/chunks/PaletteChunk.hpp"
#include "ase/chunks/SliceChunk.hpp"
#include "ase/chunks/TagsChunk.hpp"
#include "ase/chunks/TilesetChunk.hpp"
#include "ase/chunks/UserDataChunk.hpp"
#include "qub/Error.hpp"
#include "qub/data/Zlib.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <functional>

using asetest::chunkBytes;
using qub::data::BytesOutput;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A payload written field by field: each call appends little-endian values of one width.
struct P {
    // Collects the payload; each helper returns the same P so calls chain.
    BytesOutput o;
    P& u8(std::initializer_list<int> v) {
        for (int x : v) o.writeU8(x);
        return *this;
    }
    P& u16(std::initializer_list<int> v) {
        for (int x : v) o.writeU16(x);
        return *this;
    }
    P& i32(std::initializer_list<std::int64_t> v) {
        for (auto x : v) o.writeI32(x);
        return *this;
    }
    P& zeros(int n) {
        for (int i = 0; i < n; ++i) o.writeU8(0);
        return *this;
    }
    // The prefix counts UTF-8 bytes, not characters: "ид" is prefixed with 4.
    P& str(const std::string& s) {
        o.writeU16(static_cast<std::int64_t>(s.size()));
        o.writeString(s);
        return *this;
    }
    P& bytes(const Bytes& b) {
        o.writeBytes(b);
        return *this;
    }
    Bytes take() { return o.take(); }
};

// A cel's fields before its type-specific part, 2 + 2 + 2 + 1 + 2 + 2 + 5 = 16 bytes; a linked cel
// adds a u16 frame for 18, a raw 2x2 cel two sizes and four pixels for 24.
Bytes celHead(int type) { return P().u16({0}).u16({3, 0xFFFE}).u8({200}).u16({type}).u16({2}).zeros(5).take(); }

} // namespace

TEST(AseChunk, EveryKindWritesBackWhatItRead) {
    // These are real deflate streams, so the compressed and tile-map cels add their lengths to 20
    // and 48 fixed bytes (16 + 6 + 16 + 10 for the tile map).
    const Bytes zpix = qub::data::deflate(Bytes{1, 2, 3, 4}, 9);
    BytesOutput tiles;
    tiles.writeI32(1), tiles.writeI32(0x20000002);
    const Bytes ztiles = qub::data::deflate(tiles.bytes(), 9);
    // The embedded ICC case adds an i32 length and these 100 bytes to a profile's 16 fixed bytes:
    // 120.
    const Bytes icc(100, 0x5A);
    struct Case {
        const char* what;
        int type;
        Bytes payload;
        // Each size sums what the case writes. A tag is 4 bytes of frames, a direction byte, 8
        // more, 4 colour bytes and its prefixed name: 4 + 1 + 8 + 4 + 6 = 23 for "walk" and for
        // "ид". A palette is 20 bytes of range fields and 6 an entry, plus the name of the one
        // whose flag word is 1.
        int payloadSize;
    };
    // A layer is 16 fixed bytes and its prefixed name: 16 + 11 = 27 for "New Layer", 18 with none,
    // and the tile-map layer (second word 2) adds an i32 for 16 + 3 + 4 = 23. The old palette of
    // 256 is one packet whose count byte 0 is followed by 768 colour bytes; the 0x0011 one has
    // packets of 1 and 2 colours, 2 + 5 + 8 = 15.
    const Case cases[] = {
        {"layer", 0x2004, P().u16({3, 0, 0, 0, 0, 0}).u8({255}).zeros(3).str("New Layer").take(), 27},
        {"layer without a name", 0x2004, P().u16({7, 0, 1, 16, 16, 3}).u8({128}).zeros(3).str("").take(), 18},
        {"tile-map layer", 0x2004, P().u16({3, 2, 0, 0, 0, 0}).u8({255}).zeros(3).str("A").i32({5}).take(), 23},
        {"linked cel", 0x2005, P().bytes(celHead(1)).u16({4}).take(), 18},
        {"raw cel 2x2", 0x2005, P().bytes(celHead(0)).u16({2, 2}).u8({1, 2, 3, 4}).take(), 24},
        {"compressed cel", 0x2005, P().bytes(celHead(2)).u16({2, 2}).bytes(zpix).take(),
         20 + static_cast<int>(zpix.size())},
        {"tile-map cel", 0x2005,
         P().bytes(celHead(3))
             .u16({2, 1, 32})
             .i32({0x1FFFFFFF, 0x20000000, 0x40000000, -0x80000000LL})
             .zeros(10)
             .bytes(ztiles)
             .take(),
         48 + static_cast<int>(ztiles.size())},
        {"cel extra", 0x2006, P().i32({1, 0x18000, -0x10000, 0x20000, 0x8000}).zeros(16).take(), 36},
        {"sRGB colour profile", 0x2007, P().u16({1, 0}).i32({0}).zeros(8).take(), 16},
        {"linear gamma", 0x2007, P().u16({1, 1}).i32({0x10000}).zeros(8).take(), 16},
        {"embedded ICC", 0x2007, P().u16({2, 0}).i32({0}).zeros(8).i32({100}).bytes(icc).take(), 120},
        {"no external files", 0x2008, P().i32({0}).zeros(8).take(), 12},
        {"external file", 0x2008, P().i32({1}).zeros(8).i32({7}).u8({1}).zeros(7).str("abcdef").take(), 32},
        {"no tags", 0x2018, P().u16({0}).zeros(8).take(), 10},
        {"tags", 0x2018,
         P().u16({2})
             .zeros(8)
             .u16({0, 3})
             .u8({2})
             .u16({3})
             .zeros(6)
             .u8({0x11, 0x22, 0x33, 0})
             .str("walk")
             .u16({4, 40000})
             .u8({1})
             .zeros(8)
             .u8({0, 0, 0x80, 0})
             .str("ид")
             .take(),
         10 + 23 + 23},
        {"palette", 0x2019,
         P().i32({3, 0, 2})
             .zeros(8)
             .u16({0})
             .u8({1, 2, 3, 255})
             .u16({1})
             .u8({4, 5, 6, 128})
             .str("skin")
             .u16({0})
             .u8({7, 8, 9, 0})
             .take(),
         20 + 6 + 12 + 6},
        {"empty palette range", 0x2019, P().i32({256, 5, 4}).zeros(8).take(), 20},
        {"old palette of 256", 0x0004, P().u16({1}).u8({0, 0}).zeros(768).take(), 772},
        {"old palette 0..63", 0x0011, P().u16({2}).u8({0, 1, 63, 63, 63, 3, 2, 1, 2, 3, 4, 5, 6}).take(), 15},
        {"user data, nothing", 0x2020, P().i32({0}).take(), 4},
        {"user data, text", 0x2020, P().i32({1}).str("abc").take(), 9},
        {"user data, colour", 0x2020, P().i32({2}).u8({1, 2, 3, 4}).take(), 8},
        {"user data, text and colour", 0x2020, P().i32({3}).str("héllo").u8({1, 2, 3, 4}).take(), 10 + 6},
        {"user data, properties", 0x2020,
         P().i32({4}).i32({8 + 8 + 2 + 1 + 2 + 1, 1}).i32({0, 1}).str("b").u16({1}).u8({1}).take(), 4 + 22},
        {"slice", 0x2022, P().i32({1, 0, 0}).str("ship").i32({0, 1, -2, 3, 4}).take(), 38},
        {"9-slice with pivot", 0x2022,
         P().i32({2, 3, 0})
             .str("")
             .i32({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
             .i32({1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
             .take(),
         14 + 88},
        {"tile set, external", 0x2023, P().i32({1, 1, 5}).u16({16, 16}).u16({1}).zeros(14).str("ts").i32({3, 4}).take(),
         36 + 8},
        {"tile set, embedded", 0x2023,
         P().i32({0, 2, 1}).u16({2, 2}).u16({1}).zeros(14).str("ab").i32({10}).bytes(Bytes(10, 9)).take(), 50},
        {"tile set, both and more bits", 0x2023,
         P().i32({0, 7, 1}).u16({2, 2}).u16({0}).zeros(14).str("").i32({3, 4}).i32({2}).u8({1, 2}).take(), 34 + 8 + 6},
    };
    // User data flag 3 brings text and colour: "héllo" is 6 UTF-8 bytes, so 4 + 8 + 4 = 16; the
    // properties block opens with its own length, 22, counting from that field to the end. A slice
    // is 12 bytes, the prefixed name, then 20 a key, or 44 with flags 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Checked before parsing so a wrong hand sum fails here. Tile sets are 32 fixed bytes and
        // the prefixed name (34 with none); flag bit 1 adds two i32, bit 2 an i32 length and that
        // many bytes, and the 4 bit adds nothing.
        ASSERT_EQ(static_cast<int>(c.payload.size()), c.payloadSize);
        const auto bytes = chunkBytes(c.type, c.payload);
        const auto chunk = ase::chunks::Chunk::fromBytes(bytes, {8});
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(chunk->type(), c.type);
        // The computed size must match the sum, and toBytes must give back the exact bytes, the
        // header's payload + 6 included.
        EXPECT_EQ(chunk->getSizeWithoutHeader(), c.payloadSize);
        EXPECT_EQ(chunk->toBytes(), bytes);
    }
}

TEST(AseChunk, ReadValues) {
    const auto read = [](int type, Bytes payload) { return ase::chunks::Chunk::fromBytes(chunkBytes(type, payload)); };
    const auto tags = std::static_pointer_cast<ase::chunks::TagsChunk>(read(
        0x2018, P().u16({1}).zeros(8).u16({4, 40000}).u8({1}).zeros(8).u8({0x11, 0x22, 0x83, 7}).str("ид").take()));
    // 40000 is read as an unsigned word. The colour bytes 0x11, 0x22, 0x83 form 0x832211, taken as
    // negative since its top bit is set; the fourth byte goes to extraByte.
    EXPECT_EQ(tags->tags[0].toFrame, 40000);
    EXPECT_EQ(tags->tags[0].tagColor, 0x832211 - 0x1000000);
    EXPECT_EQ(tags->tags[0].extraByte, 7);
    EXPECT_EQ(tags->tags[0].tagName, "ид");

    const auto extra = std::static_pointer_cast<ase::chunks::CelExtraChunk>(
        read(0x2006, P().i32({1, 0x18000, 0x10000, -0x8000, 0}).zeros(16).take()));
    // 16.16 fixed point: 0x18000 is 1.5 and -0x8000 is -0.5; with the header the chunk is 6 + 20 +
    // 16 = 42.
    EXPECT_DOUBLE_EQ(extra->preciseXPosition, 1.5);
    EXPECT_DOUBLE_EQ(extra->preciseYPosition, 1.0);
    EXPECT_DOUBLE_EQ(extra->widthInSprite, -0.5);
    EXPECT_EQ(extra->size(), 42);

    const auto slice = std::static_pointer_cast<ase::chunks::SliceChunk>(
        read(0x2022, P().i32({1, 3, 0}).str("s").i32({2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).take()));
    // Flags 3 set both bits, so the key holds eleven i32 in order; flags 1 leaves has9Slices
    // false.
    EXPECT_TRUE(slice->has9Slices);
    EXPECT_TRUE(slice->hasPivot);
    const auto& k = slice->sliceKeys.at(0);
    EXPECT_EQ(std::vector<int>({k.frameNumber, k.xOrigin, k.yOrigin, k.width, k.height, k.xCenter, k.yCenter,
                                k.centerWidth, k.centerHeight, k.xPivot, k.yPivot}),
              std::vector<int>({2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    const auto noKeys =
        std::static_pointer_cast<ase::chunks::SliceChunk>(read(0x2022, P().i32({0, 1, 0}).str("").take()));
    EXPECT_FALSE(noKeys->has9Slices);

    const auto pal = std::static_pointer_cast<ase::chunks::PaletteChunk>(read(0x2019, P().i32({3, 0, 2})
                                                                                          .zeros(8)
                                                                                          .u16({0})
                                                                                          .u8({1, 2, 3, 255})
                                                                                          .u16({1})
                                                                                          .u8({4, 5, 6, 128})
                                                                                          .str("skin")
                                                                                          .u16({0})
                                                                                          .u8({7, 8, 9, 0})
                                                                                          .take()));
    // Only the entry with flag word 1 is followed by a name; toString lists the four channels.
    EXPECT_EQ(pal->entries.at(1).name, "skin");
    EXPECT_EQ(pal->entries.at(2).toString(), "R: 7 G: 8 B: 9 A: 0");

    const auto profile = std::static_pointer_cast<ase::chunks::ColorProfileChunk>(
        read(0x2007, P().u16({1, 1}).i32({0x10000}).zeros(8).take()));
    // 0x10000 in 16.16 fixed point.
    EXPECT_DOUBLE_EQ(profile->gamma, 1.0);

    const auto layer = std::static_pointer_cast<ase::chunks::LayerChunk>(
        read(0x2004, P().u16({0x8001, 0x8000, 0, 40000, 0, 0}).u8({9}).zeros(3).str("x").u8({0xEE}).take()));
    EXPECT_EQ(layer->flags, 0x8001);
    EXPECT_EQ(layer->defaultWidth, 40000); // a WORD, written back as it was read
    // Type 0x8000 is not the tile-map type 2, so the trailing 0xEE is not counted: 12 + 1 + 3 + 3
    // = 19.
    EXPECT_EQ(layer->getSizeWithoutHeader(), 19);
}

// The repeat count in the first two of a tag's eight bytes after the direction is kept; the
// other six are reserved and written as zeros, whatever the file held.
TEST(AseChunk, TagReservedBytesAreWrittenAsZerosButTheRepeatCount) {
    // One tag with the eight bytes after its direction byte given by the caller.
    const auto record = [](std::initializer_list<int> after) {
        return P().u16({1}).zeros(8).u16({0, 3}).u8({2}).u8(after).u8({1, 2, 3, 0}).str("run").take();
    };
    const Bytes read = record({0x05, 0x01, 9, 9, 9, 9, 9, 0xFF});
    const auto tags =
        std::static_pointer_cast<ase::chunks::TagsChunk>(ase::chunks::Chunk::fromBytes(chunkBytes(0x2018, read)));
    EXPECT_EQ(tags->tags.at(0).reserved, (std::array<std::uint8_t, 8>{0x05, 0x01, 9, 9, 9, 9, 9, 0xFF}));
    EXPECT_EQ(tags->toBytes(), chunkBytes(0x2018, record({0x05, 0x01, 0, 0, 0, 0, 0, 0})));
}

TEST(AseChunk, Framework) {
    struct Unknown {
        int type;
        const char* trace;
    };
    for (const auto& u :
         {Unknown{0x2017, "Unknown chunk type: 0x2017"}, Unknown{0x0010, "Unknown chunk type: 0x0010"}}) {
        // Unknown chunk and cel types are not errors: fromBytes answers null and names the type on
        // stderr.
        testing::internal::CaptureStderr();
        EXPECT_EQ(ase::chunks::Chunk::fromBytes(chunkBytes(u.type, Bytes{1, 2})), nullptr);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(u.trace), std::string::npos);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(ase::chunks::Chunk::fromBytes(chunkBytes(0x2005, celHead(7))), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Unknown cel type: 7"), std::string::npos);

    // An old palette keeps the type code it was read with; one made here has 0x0004.
    EXPECT_EQ(ase::chunks::OldPaleteChunk(true).type(), 0x0004);

    // toBytes appends to a given output, returns all it holds, and leaves it open.
    ase::chunks::LayerChunk layer(true);
    layer.name = "ид"; // four UTF-8 bytes
    // 16 fixed bytes, the name's two-byte length and its 4 bytes, after the 6-byte header.
    EXPECT_EQ(layer.size(), 6 + 18 + 4);
    BytesOutput out;
    out.writeU8(0xAA);
    // out already holds 0xAA, so the chunk starts at index 1; index 23 is past 1 + 6 header bytes
    // + 16 fixed bytes. The user data chunk then appends its 6 + 4 bytes to the same output.
    const auto all = layer.toBytes(&out);
    EXPECT_EQ(all.size(), 1u + 28u);
    EXPECT_EQ(all[1], 28);
    EXPECT_EQ(all[1 + 22], 4); // the name's byte count
    ase::chunks::UserDataChunk ud(true);
    EXPECT_EQ(ud.toBytes(&out).size(), 29u + 10u);
    // The property follows the fields at once; the stored header only after writing.
    layer.name = "abc";
    EXPECT_EQ(layer.size(), 6 + 18 + 3);
    // header->size keeps the 28 of the last write until toBytes runs again.
    EXPECT_EQ(layer.header->size, 28);
    (void)layer.toBytes();
    EXPECT_EQ(layer.header->size, 27);

    // In order: a size of 20 over seven bytes, a size of 2 below the 6-byte header, a layer ending
    // inside the name's length, and user text of 5 bytes with none present.
    const std::function<void()> bad[] = {
        [] {
            (void)ase::chunks::Chunk::fromBytes(Bytes{20, 0, 0, 0, 4, 0x20, 1});
        }, // larger than the bytes
        [] {
            (void)ase::chunks::Chunk::fromBytes(Bytes{2, 0, 0, 0, 4, 0x20, 1, 2});
        },                                                                          // smaller than its header
        [] { (void)ase::chunks::Chunk::fromBytes(chunkBytes(0x2004, Bytes(17))); }, // name cut short
        [] { (void)ase::chunks::Chunk::fromBytes(chunkBytes(0x2020, P().i32({1}).u16({5}).take())); },
    };
    for (const auto& fn : bad) EXPECT_THROW(fn(), qub::Error);

    // Type 2 needs ICC data before it can be written.
    ase::chunks::ColorProfileChunk icc(true);
    icc.colorProfileType = 2;
    EXPECT_EQ(qubtest::errorOf([&] { (void)icc.toBytes(); }),
              "colorProfileType is set to EmbeddedICC but iccProfileData is not set");
}

TEST(AseChunk, CelChunkCopiesAndCompresses) {
    // A new cel chunk has full opacity and cel type 2, so compressData deflates rawData.
    auto c = std::make_shared<ase::chunks::CelChunk>(true);
    EXPECT_EQ(c->opacity, 255);
    EXPECT_EQ(c->celType, 2);
    c->width = 2, c->height = 1;
    c->rawData = Bytes{5, 6};
    c->compressData();
    EXPECT_EQ(qub::data::inflate(*c->compressedData()), (Bytes{5, 6}));
    c->extra = std::make_shared<ase::chunks::CelExtraChunk>(true);
    // clone copies extra and the raw pixels, so writing through the copy leaves the original
    // alone.
    const auto copy = c->clone();
    EXPECT_NE(copy->extra, c->extra);
    copy->rawData->at(0) = 9;
    EXPECT_EQ(c->rawData->at(0), 5);
    // compressData changes nothing on linked and raw cels.
    c->celType = 1;
    const auto before = *c->compressedData();
    c->rawData = Bytes{1, 1};
    c->compressData();
    EXPECT_EQ(*c->compressedData(), before);
    EXPECT_FALSE(c->clone()->rawData.has_value());
}
