// Reading and writing whole files: the layout of headers and frames, the linking of chunks,
// the document model, and what a malformed or unwritable file gives.
#include "ase/Ase.hpp"
#include "ase/AseTestFiles.hpp"
#include "ase/chunks/CelChunk.hpp"
#include "ase/chunks/ColorProfileChunk.hpp"
#include "ase/chunks/LayerChunk.hpp"
#include "ase/chunks/MaskChunk.hpp"
#include "ase/chunks/OldPaleteChunk.hpp"
#include "ase/chunks/PaletteChunk.hpp"
#include "ase/chunks/TagsChunk.hpp"
#include "ase/chunks/UserDataChunk.hpp"
#include "qub/Error.hpp"
#include "qub/data/Zlib.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <functional>

using asetest::chunkBytes;
using asetest::FileBuilder;
using qub::data::BytesOutput;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Payload of a layer chunk: flags, type, four zero words, opacity 255, three zero bytes, then the
// name with its length word; type 2 adds a DWORD after the name. With a one-letter name and type 0
// the payload is 2+2+8+1+3+2+1 = 19 bytes.
Bytes layerPayload(const std::string& name, int type = 0, int flags = 3) {
    BytesOutput o;
    o.writeU16(flags);
    o.writeU16(type);
    for (int i = 0; i < 4; ++i) o.writeU16(0);
    o.writeU8(255);
    for (int i = 0; i < 3; ++i) o.writeU8(0);
    o.writeU16(static_cast<std::int64_t>(name.size()));
    o.writeString(name);
    if (type == 2) o.writeI32(0);
    return o.take();
}

// A complete layer chunk of type 0x2004, with default type and flags.
Bytes layer(const std::string& name) { return chunkBytes(0x2004, layerPayload(name)); }

// A cel chunk: the common 16 bytes, then what follows them for its type.
Bytes cel(int layerIndex, int type, const Bytes& rest, int x = 0, int y = 0) {
    BytesOutput o;
    o.writeU16(layerIndex);
    o.writeI16(x);
    o.writeI16(y);
    o.writeU8(255);
    o.writeU16(type);
    // The seven zero bytes bring the common part to 2+2+2+1+2+7 = 16 bytes.
    for (int i = 0; i < 7; ++i) o.writeU8(0);
    o.writeBytes(rest);
    return chunkBytes(0x2005, o.bytes());
}

// Puts width and height words before the data, as the raw, compressed and tile-map cels here
// expect; e.g. sized(1,1,...) adds 4 bytes in front.
Bytes sized(int w, int h, const Bytes& data) {
    BytesOutput o;
    o.writeU16(w);
    o.writeU16(h);
    o.writeBytes(data);
    return o.take();
}

// One 16-bit word, used here as a linked cel's frame number.
Bytes word(int v) {
    BytesOutput o;
    o.writeU16(v);
    return o.take();
}

// A user-data chunk: a flags DWORD, then the rest; in the linking test, flags 2 with four bytes is
// read back with red equal to the first byte.
Bytes userData(int flags, const Bytes& rest = {}) {
    BytesOutput o;
    o.writeI32(flags);
    o.writeBytes(rest);
    return chunkBytes(0x2020, o.bytes());
}

using qubtest::errorOf;

// A file whose single frame holds the given chunks, with FileBuilder's other settings left as they
// are.
Bytes withFirstFrame(std::vector<Bytes> chunks) {
    FileBuilder b;
    b.frames = {std::move(chunks)};
    return b.build();
}

} // namespace

// With oldCountOnly, the frame headers carry their chunk count only in the old field; reading must
// still find both layers and the second frame's cel.
TEST(Ase, OldChunkCountIsUsedWhereTheNewOneIsZero) {
    FileBuilder b;
    b.oldCountOnly = true;
    // Frame 1 holds one compressed cel (type 2) on layer 1, 1x1 with the single index 7.
    b.frames = {{layer("a"), layer("b")}, {cel(1, 2, sized(1, 1, qub::data::deflate(Bytes{7})))}};
    const auto doc = ase::Ase::fromBytes(b.build());
    ASSERT_EQ(doc->layers.size(), 2u);
    EXPECT_EQ(doc->layers[1]->name(), "b");
    EXPECT_EQ(doc->frames[1]->cel(1)->getPixel(0, 0), 7);
    // Written back, both counts are filled in.
    const auto again = ase::Ase::fromBytes(doc->toBytes());
    // After writing, both count fields hold 2, for the two layer chunks of frame 0.
    EXPECT_EQ(again->frames[0]->header.oldNumChunks, 2);
    EXPECT_EQ(again->frames[0]->header.numChunks, 2);
}

// Builds one frame of chunks the real files lack and checks each reads as written. It also checks
// that the mask blocks writing and that the rest rewrites byte for byte once the mask is removed.
TEST(Ase, HandBuiltChunksTheRealFilesLack) {
    // A raw cel, the old 0..63 palette chunk, a mask, and a tile map with flipped tiles.
    BytesOutput old;
    // One packet that skips 2 entries and holds 2 colours, (63,0,31) and (1,2,3).
    old.writeU16(1), old.writeU8(2), old.writeU8(2);
    for (int v : {63, 0, 31, 1, 2, 3}) old.writeU8(v);
    BytesOutput mask;
    // Mask at -5,3, size 8x2, eight reserved bytes, the name "mask", then two bitmap bytes, one
    // for each row of 8 pixels.
    mask.writeI16(-5), mask.writeI16(3), mask.writeU16(8), mask.writeU16(2);
    for (int i = 0; i < 8; ++i) mask.writeU8(0);
    mask.writeU16(4), mask.writeString("mask"), mask.writeU8(0xFF), mask.writeU8(0x0F);
    BytesOutput tiles;
    // A 2x1 tile map at 32 bits a tile, then four bitmask DWORDs (the test checks the second as X
    // flip and the fourth as 90-degree rotation), ten reserved bytes and the deflated tiles.
    tiles.writeU16(2), tiles.writeU16(1), tiles.writeU16(32);
    tiles.writeI32(0x1FFFFFFF), tiles.writeI32(0x20000000), tiles.writeI32(0x40000000), tiles.writeI32(-0x80000000LL);
    for (int i = 0; i < 10; ++i) tiles.writeU8(0);
    BytesOutput tileValues;
    // Tile 1 carrying the 0x20000000 bit and tile 2 carrying the 0x40000000 bit; the read cel must
    // hold exactly these bytes once inflated.
    tileValues.writeI32(1 | 0x20000000), tileValues.writeI32(2 | 0x40000000);
    tiles.writeBytes(qub::data::deflate(tileValues.bytes()));

    // The raw cel is on layer 0 at 1,-1; the tile-map cel is on layer 1, the "map" layer of type
    // 2.
    const auto bytes = withFirstFrame(
        {chunkBytes(0x0011, old.bytes()), layer("raw"), chunkBytes(0x2004, layerPayload("map", 2)),
         cel(0, 0, sized(2, 2, Bytes{1, 2, 3, 4}), 1, -1), cel(1, 3, tiles.bytes()), chunkBytes(0x2016, mask.bytes())});
    const auto doc = ase::Ase::fromBytes(bytes);
    const auto& f = *doc->firstFrame();

    const auto raw = f.cel(0);
    EXPECT_EQ(raw->chunk->celType, 0);
    EXPECT_EQ(raw->xPosition(), 1);
    EXPECT_EQ(raw->yPosition(), -1);
    // getPixel works in cel coordinates: (1,1) of a 2x2 cel is offset 1*2+1 = 3, the fourth byte,
    // 4.
    EXPECT_EQ(raw->getPixel(1, 1), 4);

    const auto oldPal = std::static_pointer_cast<ase::chunks::OldPaleteChunk>(f.chunksOfType(0x0011).at(0));
    EXPECT_EQ(oldPal->header->type, 0x0011);
    EXPECT_EQ(oldPal->packets.at(0).skipEntries, 2);
    EXPECT_EQ(oldPal->packets[0].colors.at(0).red, 63); // kept as stored, not rescaled

    const auto map = f.cel(1)->chunk;
    EXPECT_EQ(map->bitsPerTile, 32);
    EXPECT_EQ(map->bitmaskXFlip, 0x20000000);
    // 0x80000000 does not fit an int, so it is compared as its int conversion.
    EXPECT_EQ(map->bitmask90CWRotation, static_cast<int>(0x80000000u));
    EXPECT_EQ(*map->tilemapData, tileValues.bytes());
    EXPECT_FALSE(f.cel(1)->getPixel(0, 0).has_value()); // a tile map has no pixel picture

    const auto m = std::static_pointer_cast<ase::chunks::MaskChunk>(f.chunksOfType(0x2016).at(0));
    EXPECT_EQ(m->xPosition, -5);
    EXPECT_EQ(m->width, 8);
    // A mask can be read but not written.
    EXPECT_EQ(errorOf([&] { (void)doc->toBytes(); }), "ase.chunks.MaskChunk.getSizeWithoutHeader() is not implemented");
    BytesOutput out;
    EXPECT_EQ(errorOf([&] { m->write(out); }), "MaskChunk.toBytes() is not implemented");

    // Without the mask the rest is written back byte for byte.
    doc->firstFrame()->removeChunk(m);
    const auto withoutMask =
        withFirstFrame({chunkBytes(0x0011, old.bytes()), layer("raw"), chunkBytes(0x2004, layerPayload("map", 2)),
                        cel(0, 0, sized(2, 2, Bytes{1, 2, 3, 4}), 1, -1), cel(1, 3, tiles.bytes())});
    EXPECT_EQ(doc->toBytes(), withoutMask);
}

// Feeds one frame of chunks in a chosen order to show what each user-data or cel-extra chunk
// attaches to. It also shows that an unknown kind is reported on stderr and dropped, and what a
// repeated cel of one layer does.
TEST(Ase, ChunksLinkToTheChunkBeforeThem) {
    BytesOutput extra;
    extra.writeI32(1);
    // The test expects this DWORD back as a precise x position of 1.5.
    extra.writeI32(0x18000);
    for (int i = 0; i < 7; ++i) extra.writeI32(0);
    const auto extraChunk = chunkBytes(0x2006, extra.bytes());
    // Capturing stderr lets the unknown-type message be checked and keeps it out of the test
    // output.
    testing::internal::CaptureStderr();
    const auto doc = ase::Ase::fromBytes(withFirstFrame({
        userData(0),                                    // first in the frame: attached to nothing
        layer("a"), chunkBytes(0x2017, Bytes{1, 2, 3}), // unknown kind: dropped
        userData(2, Bytes{1, 2, 3, 4}),                 // attaches to the layer across the dropped chunk
        extraChunk,                                     // after a user-data chunk: attached to nothing
        cel(0, 1, word(0)), extraChunk,                 // cel extra after a cel
        cel(0, 1, word(0)),                             // a second cel of layer 0 replaces the first
    }));
    const std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_NE(trace.find("Unknown chunk type: 0x2017"), std::string::npos);

    const auto& f = *doc->firstFrame();
    // Eight chunks were given and the unknown one is dropped, leaving seven.
    ASSERT_EQ(f.chunks.size(), 7u);
    const auto layerChunk = doc->layers.at(0)->chunk;
    ASSERT_NE(layerChunk->userData, nullptr);
    EXPECT_EQ(layerChunk->userData->red, 1);
    // The leading user-data chunk stays in the list but is linked to nothing, and chunk 0 has no
    // user data of its own.
    EXPECT_EQ(f.chunks[0]->userData, nullptr);
    const auto& celChunks = f.chunksOfType(0x2005);
    ASSERT_EQ(celChunks.size(), 2u);
    const auto firstCel = std::static_pointer_cast<ase::chunks::CelChunk>(celChunks[0]);
    ASSERT_NE(firstCel->extra, nullptr);
    EXPECT_DOUBLE_EQ(firstCel->extra->preciseXPosition, 1.5);
    // Both cel chunks stay in the list, but the frame's cel for layer 0 is the second one.
    EXPECT_EQ(f.cel(0)->chunk, celChunks[1]);
    // The cel extra chunks stay in the list; the written file drops only the unknown chunk.
    EXPECT_EQ(f.chunksOfType(0x2006).size(), 2u);
    // Reading the written file again gives the same seven chunks, so writing adds or drops nothing
    // more.
    EXPECT_EQ(doc->toBytes().size(), static_cast<std::size_t>(doc->fileSize()));
    EXPECT_EQ(ase::Ase::fromBytes(doc->toBytes())->firstFrame()->chunks.size(), 7u);
}

// Each case patches or cuts a valid one-layer file, or builds one around a bad chunk, and checks
// the exact message the reader throws.
TEST(Ase, MalformedFilesGiveClearErrors) {
    const auto good = withFirstFrame({layer("a")});
    // Overwrites bytes of a copy starting at the given file offset; the first frame starts at 128
    // and its first chunk at 144.
    const auto patched = [&good](std::size_t at, std::vector<std::uint8_t> v) {
        auto b = good;
        std::copy(v.begin(), v.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    // Keeps only the first n bytes of the valid file.
    const auto truncated = [&good](std::size_t n) {
        return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    };
    BytesOutput hugePalette;
    // A palette of size 0 whose range runs from 0 to 0x7FFFFFFF, far past the eight bytes that
    // follow.
    hugePalette.writeI32(0), hugePalette.writeI32(0), hugePalette.writeI32(0x7FFFFFFF);
    for (int i = 0; i < 8; ++i) hugePalette.writeU8(0);
    BytesOutput manyTags;
    // 0xFFFF tags announced, with nothing after the eight reserved bytes.
    manyTags.writeU16(0xFFFF);
    for (int i = 0; i < 8; ++i) manyTags.writeU8(0);
    BytesOutput badTiles;
    // A 1x1 tile map claiming 7 bits a tile.
    badTiles.writeU16(1), badTiles.writeU16(1), badTiles.writeU16(7);
    for (int i = 0; i < 26; ++i) badTiles.writeU8(0);
    BytesOutput negativeTileset;
    // A tile-set chunk that ends with a name length of 0 and then -1 as the image length.
    negativeTileset.writeI32(0), negativeTileset.writeI32(2), negativeTileset.writeI32(1);
    for (int i = 0; i < 20; ++i) negativeTileset.writeU8(0);
    negativeTileset.writeU16(0), negativeTileset.writeI32(-1);
    BytesOutput shortProps;
    // A properties block whose size DWORD is 4, followed by a second DWORD of 4.
    shortProps.writeI32(4);
    shortProps.writeI32(4);

    struct Case {
        const char* what;
        Bytes file;
        std::string error;
    };
    // Offsets 4 and 6 are the file magic and frame count, 24 is a reserved header DWORD, 128 and
    // 132 are the first frame's size and magic, 140 is its chunk count, and 144 is the first
    // chunk's size. E.g. bytes 0,0,0,0x80 at 144 read little-endian as -2147483648.
    const Case cases[] = {
        {"bad file magic", patched(4, {0, 0}), "Invalid magic number (should be 0xA5E0)"},
        {"reserved DWORD not zero", patched(24, {1}), "DWORDs at 20 and 24 should be zero"},
        {"bad frame magic", patched(132, {0, 0}), "Invalid frame header magic number (should be 0xF1FA)"},
        {"shorter than the header", truncated(100), qub::UNEXPECTED_END},
        {"fewer frames than announced", patched(6, {2}), qub::UNEXPECTED_END},
        {"frame size below its header", patched(128, {10, 0, 0, 0}), qub::UNEXPECTED_END},
        {"frame size past the end", patched(128, {0xFF, 0xFF, 0, 0}), qub::UNEXPECTED_END},
        {"chunk size below its header", patched(144, {3, 0, 0, 0}), "Invalid chunk size: 3"},
        {"negative chunk size", patched(144, {0, 0, 0, 0x80}), "Invalid chunk size: -2147483648"},
        {"more chunks than the frame holds", patched(140, {2}), qub::UNEXPECTED_END},
        {"stream larger than the cel",
         withFirstFrame({layer("a"), cel(0, 2, sized(2, 2, qub::data::deflate(Bytes(5))))}),
         "Invalid zlib stream: output too large"},
        {"damaged stream", withFirstFrame({layer("a"), cel(0, 2, sized(1, 1, Bytes{0x78, 0xDA, 1, 2}))}),
         "Invalid zlib stream: unexpected end of stream"},
        {"raw cel larger than the file", withFirstFrame({layer("a"), cel(0, 0, sized(300, 300, Bytes(10)))}),
         qub::UNEXPECTED_END},
        {"huge cel of a short stream", withFirstFrame({layer("a"), cel(0, 2, sized(65535, 65535, Bytes{1}))}),
         "Invalid zlib stream: unexpected end of stream"},
        {"tile map of 7 bits a tile", withFirstFrame({layer("a"), cel(0, 3, badTiles.bytes())}),
         "Invalid bits per tile: 7"},
        {"link to a missing frame", withFirstFrame({layer("a"), cel(0, 1, word(5))}),
         "Linked cel refers to frame 5, which does not exist"},
        {"cel of a missing layer", withFirstFrame({layer("a"), cel(3, 1, word(0))}),
         "Cel refers to layer 3, which does not exist"},
        {"palette range past the payload", withFirstFrame({chunkBytes(0x2019, hugePalette.bytes())}),
         qub::UNEXPECTED_END},
        {"more tags than the payload holds", withFirstFrame({chunkBytes(0x2018, manyTags.bytes())}),
         qub::UNEXPECTED_END},
        {"negative tile-set image length", withFirstFrame({chunkBytes(0x2023, negativeTileset.bytes())}),
         qub::OUT_OF_BOUNDS},
        {"properties smaller than their own size", withFirstFrame({userData(4, shortProps.bytes())}),
         "Invalid user data properties size"},
    };
    // errorOf gives the message of what fromBytes throws, and each mismatch is reported with its
    // case's description.
    for (const auto& c : cases) EXPECT_EQ(errorOf([&] { (void)ase::Ase::fromBytes(c.file); }), c.error) << c.what;
}

// Checks that written headers and counts describe only what is written: an unkept UUID flag is
// cleared, user-data flags follow the parts present, and the tag count follows the list.
TEST(Ase, WrittenFilesClaimOnlyWhatTheyHold) {
    // Header flag 4 announces a UUID in every layer chunk; the UUIDs are not kept, so the flag
    // is cleared and the layers still read back.
    auto layerWithUuid = layerPayload("a");
    // Sixteen bytes after the name fill the UUID that header flag 4 announces.
    layerWithUuid.insert(layerWithUuid.end(), 16, 0xAB);
    FileBuilder b;
    b.flags = 1 | 4;
    b.frames = {{chunkBytes(0x2004, layerWithUuid)}};
    const auto doc = ase::Ase::fromBytes(b.build());
    const auto again = ase::Ase::fromBytes(doc->toBytes());
    EXPECT_EQ(again->header->flags, 1);
    EXPECT_EQ(again->layers.at(0)->name(), "a");
    // The rewritten chunk is 6 header bytes, 18 fixed payload bytes and the 1-byte name, so the
    // UUID bytes are gone.
    EXPECT_EQ(again->firstFrame()->chunks.at(0)->size(), 6 + 18 + 1);

    // User data whose flags announce more than it holds: only what it holds is announced.
    ase::chunks::UserDataChunk ud(true);
    // Only the colour is present, so the written flags become 2: 6 header bytes, 4 flag bytes and
    // 4 colour bytes give 14, and byte 6 is the low byte of the flags.
    ud.flags = 1 | 2 | 4 | 8;
    ud.hasColor = true;
    const auto bytes = ud.toBytes();
    ASSERT_EQ(bytes.size(), 14u);
    EXPECT_EQ(bytes[6], 2);

    // Counts are those of the lists written.
    ase::chunks::TagsChunk tags(true);
    tags.tags.push_back({.tagName = "run"});
    const auto tagBytes = tags.toBytes();
    // subspan(6) skips the chunk header, since fromBytes takes the payload only.
    const auto readTags = ase::chunks::TagsChunk::fromBytes(std::span(tagBytes).subspan(6));
    EXPECT_EQ(readTags->numTags, 1);
    EXPECT_EQ(readTags->tags.at(0).tagName, "run");
}

// Each case starts from a document that writes, pushes one value out of the range its file field
// holds, and expects writing to fail with VALUE_OUT_OF_RANGE.
TEST(Ase, ValuesThatDoNotFitTheirFieldAreNotWritten) {
    struct Case {
        const char* what;
        std::function<void(ase::Ase&)> change;
    };
    const Case cases[] = {
        {"canvas width", [](ase::Ase& d) { d.setWidth(70000); }},
        {"frame duration", [](ase::Ase& d) { d.firstFrame()->setDuration(-1); }},
        {"palette index byte", [](ase::Ase& d) { d.header->paletteEntry = 256; }},
        {"cel position", [](ase::Ase& d) { d.firstFrame()->cel(0)->setXPosition(40000); }},
        {"cel opacity", [](ase::Ase& d) { d.firstFrame()->cel(0)->chunk->opacity = 256; }},
        {"layer opacity", [](ase::Ase& d) { d.layers[0]->chunk->opacity = -1; }},
        {"layer blend mode", [](ase::Ase& d) { d.layers[0]->chunk->blendMode = 65536; }},
        {"palette colour", [](ase::Ase& d) { d.palette->chunk->entries[0].red = 300; }},
        {"cel extra precise position",
         [](ase::Ase& d) {
             // The cel extra chunk is added to the first frame with an x of 40000.
             auto extra = std::make_shared<ase::chunks::CelExtraChunk>(true);
             extra->preciseXPosition = 40000.0;
             d.firstFrame()->addChunk(extra);
         }},
    };
    for (const auto& c : cases) {
        // A fresh 4x4 indexed document with one layer and a 2x2 cel for each case, so no change
        // carries over into the next.
        auto doc = ase::Ase::create(4, 4, 8);
        doc->addLayer();
        doc->firstFrame()->createCel(0, 2, 2);
        // Writing must succeed before the change, so the error after it comes from that change
        // alone.
        ASSERT_NO_THROW((void)doc->toBytes()) << c.what;
        c.change(*doc);
        EXPECT_EQ(errorOf([&] { (void)doc->toBytes(); }), qub::VALUE_OUT_OF_RANGE) << c.what;
    }
}

// Builds a two-frame indexed document through the model, writes it, and checks everything read
// back: size, durations, layers, palette, cels and the link.
TEST(Ase, ADocumentBuiltHereReadsBackTheSame) {
    // Three palette colours given as RGBA words, the second one 0xFF0000FF.
    auto doc = ase::Ase::create(
        8, 6, 8, std::vector<std::int32_t>{0x00000000, static_cast<std::int32_t>(0xFF0000FFu), 0x00FF00FF});
    // addLayer returns the document, so calls chain; false as the second argument makes "front"
    // invisible.
    doc->addLayer("back").addLayer("front", false);
    auto c0 = doc->firstFrame()->createCel(0, 8, 6);
    c0->fillIndex(1);
    // A 3x2 cel on layer 1, placed at 4,3.
    auto c1 = doc->firstFrame()->createCel(1, 3, 2, 4, 3);
    // Pixel (2,1) of a 3-wide cel is byte 1*3+2 = 5, so the sixth byte read back is 2.
    c1->setPixel(2, 1, 2);
    doc->firstFrame()->setDuration(40);
    // addFrame(true, 250) copies the first frame's cels into a new frame of duration 250; linkCel
    // then makes layer 1's cel there a link to frame 0.
    auto f1 = doc->addFrame(true, 250);
    f1->linkCel(1, 0);

    const auto bytes = doc->toBytes();
    ASSERT_EQ(static_cast<int>(bytes.size()), doc->fileSize());
    const auto back = ase::Ase::fromBytes(bytes);
    EXPECT_EQ(back->width(), 8);
    EXPECT_EQ(back->height(), 6);
    EXPECT_EQ(back->colorDepth(), 8);
    ASSERT_EQ(back->frames.size(), 2u);
    EXPECT_EQ(back->frames[0]->duration(), 40);
    EXPECT_EQ(back->frames[1]->duration(), 250);
    ASSERT_EQ(back->layers.size(), 2u);
    EXPECT_EQ(back->layers[0]->name(), "back");
    EXPECT_TRUE(back->layers[0]->visible());
    EXPECT_FALSE(back->layers[1]->visible());
    EXPECT_TRUE(back->layers[1]->editable());
    const auto pal = ase::Palette(std::static_pointer_cast<ase::chunks::PaletteChunk>(
        back->firstFrame()->chunksOfType(ase::chunks::Chunk::PALETTE).at(0)));
    EXPECT_EQ(static_cast<std::uint32_t>(pal.getRGBA(1)), 0xFF0000FFu);
    const auto b1 = back->frames[0]->cel(1);
    EXPECT_EQ(b1->xPosition(), 4);
    EXPECT_EQ(b1->yPosition(), 3);
    EXPECT_EQ(std::vector<std::uint8_t>(b1->pixelData().begin(), b1->pixelData().end()),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 2}));
    // Layer 0's cel in the second frame still holds pixels; only layer 1's cel is a link.
    EXPECT_EQ(back->frames[1]->cel(0)->getPixel(7, 5), 1); // copied into the second frame
    EXPECT_EQ(back->frames[1]->cel(1)->chunk->celType, 1);
    // resolveCel follows frame 1's link on layer 1 back to the cel of frame 0, whose pixel (2,1)
    // is 2.
    EXPECT_EQ(back->resolveCel(1, 1)->getPixel(2, 1), 2);
    // The cel's stream is zlib at level 9, and writing the document read gives the same bytes.
    const auto& stream = *back->frames[0]->cel(0)->chunk->compressedData();
    EXPECT_EQ(stream.at(0), 0x78);
    EXPECT_EQ(stream.at(1), 0xDA);
    // Writing the document read gives the same bytes, so the compression of the cel streams is
    // reproduced.
    EXPECT_EQ(back->toBytes(), bytes);
}

// Checks what create() puts in a new document, default layer names and flags, how cels replace one
// another, how frames are copied, and what removing a chunk leaves behind.
TEST(Ase, DocumentModel) {
    const auto indexed = ase::Ase::create(16, 16, 8);
    const auto& f = *indexed->firstFrame();
    // An indexed document starts with a colour profile and a 32-entry palette (last index 31) in
    // its first frame; an RGB one gets only the profile and no palette.
    ASSERT_EQ(f.chunks.size(), 2u);
    EXPECT_EQ(f.chunks[0]->type(), ase::chunks::Chunk::COLOR_PROFILE);
    EXPECT_EQ(f.chunks[1]->type(), ase::chunks::Chunk::PALETTE);
    ASSERT_NE(indexed->palette, nullptr);
    EXPECT_EQ(indexed->palette->lastIndex(), 31);
    EXPECT_EQ(indexed->header->frames, 0);
    const auto rgb = ase::Ase::create(16, 16);
    EXPECT_EQ(rgb->firstFrame()->chunks.size(), 1u);
    EXPECT_EQ(rgb->palette, nullptr);
    EXPECT_EQ(ase::Ase().firstFrame(), nullptr);
    // Adding a layer needs a first frame, so a default-built document throws.
    EXPECT_EQ(errorOf([] { ase::Ase().addLayer(); }), "Document has no frame");

    auto doc = ase::Ase::create(4, 4, 8);
    doc->addLayer().addLayer().addLayer("Back", false, true);
    // A layer added without a name is numbered from 1, so the second one is "Layer 2".
    EXPECT_EQ(doc->layers[1]->name(), "Layer 2");
    // Invisible and editable gives flags 2.
    EXPECT_EQ(doc->layers[2]->chunk->flags, 2);
    doc->layers[0]->chunk->flags = 9;
    // From flags 9, setVisible(true) leaves 1, so the other bit set in 9 does not survive.
    doc->layers[0]->setVisible(true);
    EXPECT_EQ(doc->layers[0]->chunk->flags, 1);

    auto& first = *doc->firstFrame();
    EXPECT_EQ(first.cel(2), nullptr);
    auto a = first.createCel(0, 2, 2);
    // A second createCel for the same layer adds another chunk and makes the new cel the layer's.
    auto b = first.createCel(0, 2, 2);
    EXPECT_EQ(first.chunksOfType(0x2005).size(), 2u); // createCel keeps the earlier chunk
    EXPECT_EQ(first.cel(0), b);
    auto c = b->clone();
    // Setting a cel drops the layer's current chunk from the list and appends the new one, so the
    // count stays 2 and c's chunk is last.
    first.cel(0, c); // cel() replaces the layer's chunk
    EXPECT_EQ(first.chunksOfType(0x2005).size(), 2u);
    EXPECT_EQ(first.chunks.back(), c->chunk);
    first.createCel(1, 1, 1);

    // Copying brings only the cel chunks, here those of layers 0 and 1, and the copy shares the
    // cel objects.
    const auto copied = doc->addFrame(true, 50);
    ASSERT_EQ(copied->chunks.size(), 2u);
    EXPECT_EQ(copied->cel(0), c); // the very same cel, in both frames
    EXPECT_EQ(copied->duration(), 50);
    // Without copying, a new frame has no chunks.
    EXPECT_TRUE(doc->addFrame()->chunks.empty());

    first.removeChunk(first.chunksOfType(ase::chunks::Chunk::COLOR_PROFILE).at(0));
    EXPECT_TRUE(first.chunksOfType(ase::chunks::Chunk::COLOR_PROFILE).empty());
    // chunkTypes keeps counting a removed type, so it does not show whether a type is still
    // present.
    EXPECT_EQ(first.chunkTypes.count(ase::chunks::Chunk::COLOR_PROFILE), 1u);
    (void)a;
}

// Checks the default header text, the size of a file without frames, and that trailing bytes are
// not written back.
TEST(Ase, HeadersAndSizes) {
    const ase::AseHeader h;
    EXPECT_EQ(h.toString(), "AseHeader:\n  fileSize: 0\n  magic: 42464\n  frames: 0\n  width: 0\n  height: 0\n"
                            "  colorDepth: 32\n  flags: 1\n  speed: 100\n  paletteEntry: 0\n  colorsNumber: 0\n"
                            "  pixelWidth: 0\n  pixelHeight: 0\n  gridX: 0\n  gridY: 0\n  gridWidth: 16\n"
                            "  gridHeight: 16");
    EXPECT_EQ(ase::FrameHeader().toString(),
              "FrameHeader:\n  size: 0\n  magic: F1FA\n  oldNumChunks: 0\n  duration: 100\n  numChunks: 0");

    FileBuilder empty;
    const auto doc = ase::Ase::fromBytes(empty.build());
    EXPECT_TRUE(doc->frames.empty());
    EXPECT_TRUE(doc->layers.empty());
    // A file without frames is only its 128-byte header.
    EXPECT_EQ(doc->fileSize(), 128);

    // Trailing bytes after a frame's chunks and after the last frame are dropped on writing.
    auto withTail = withFirstFrame({layer("a")});
    // Adding 3 to the low byte of the frame size takes the first three appended bytes into the
    // frame; the last two lie after it.
    withTail[128] += 3;
    withTail.insert(withTail.end(), {9, 9, 9, 1, 2});
    const auto tail = ase::Ase::fromBytes(withTail);
    EXPECT_EQ(tail->toBytes(), withFirstFrame({layer("a")}));
}

// Each user-data chunk holds the next one of a run; a very long run must not overflow the
// stack when the document goes away.
TEST(Ase, LongUserDataChainsAreReleased) {
    std::vector<Bytes> chunks{layer("a")};
    // 300000 user-data chunks after the layer; each attaches to the one before it, forming a chain
    // that starts at the layer chunk.
    chunks.insert(chunks.end(), 300000, userData(0));
    std::shared_ptr<ase::chunks::LayerChunk> head;
    {
        const auto doc = ase::Ase::fromBytes(withFirstFrame(std::move(chunks)));
        EXPECT_EQ(doc->firstFrame()->chunks.size(), 300001u);
        // Holding the layer chunk keeps the whole chain alive past the document, so the chain is
        // released by the reset below.
        head = doc->layers.at(0)->chunk; // outlives the document, and with it the whole chain
    }
    head.reset();
    // The test passes when releasing the chain returns without a crash.
    SUCCEED();
}
