// The reader against real files made by Aseprite and by others: what it hands over must agree
// with what each file holds, and writing a file read must give back the same bytes.
#include "ase/Ase.hpp"
#include "ase/AseTestFiles.hpp"
#include "ase/chunks/OldPaleteChunk.hpp"
#include "ase/chunks/PaletteChunk.hpp"
#include "ase/chunks/SliceChunk.hpp"
#include "ase/chunks/TagsChunk.hpp"
#include "ase/chunks/UserDataChunk.hpp"
#include "qub/formats/PngReader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using asetest::readFile;
using asetest::testFile;

namespace {

// One row of the table holds the dimensions, colour depth and frame count the header must report.
// It also holds the layer, tag and slice text in the exact form the test builds from the read
// document, so each list is compared with a single string check.
struct FileCase {
    const char* file;
    int width, height, depth, frames;
    const char* layers;       // names joined by '|'
    const char* tags;         // name:from-to:direction, joined by '|'
    const char* slices;       // name:flags:frame/x/y/w/h of every key, joined by '|'
    int paletteSize;          // entries of the first palette chunk, -1 when there is none
    std::uint32_t firstColor; // RGBA of palette entry 0 (or of the old palette's first colour)
};

// Every file of the test data reads (none is refused: each is a well-formed file, tile maps
// and colour profiles included). The expected values are what each file's own bytes hold.
const FileCase FILES[] = {
    {"asefile/256_color_old_palette_chunk.aseprite", 64, 64, 8, 1, "Layer 1", "", "", -1, 0x000000FF},
    {"asefile/background.aseprite", 256, 256, 32, 1, "Background", "", "", 64, 0xFF0040FF},
    {"asefile/basic-16x16.aseprite", 16, 16, 32, 1, "Layer 1", "", "", 64, 0xFF0040FF},
    {"asefile/big.aseprite", 256, 256, 32, 1, "Layer 1", "", "", 64, 0xFF0040FF},
    {"asefile/cel_overflow.aseprite", 32, 32, 32, 1, "Layer 1|Tilemap 1", "", "", -1, 0x000000FF},
    {"asefile/color-curve.aseprite", 16, 16, 32, 1, "Layer 1", "", "", 64, 0xFF0040FF},
    {"asefile/grayscale.aseprite", 64, 64, 16, 1, "Layer 1", "", "", -1, 0x000000FF},
    {"asefile/indexed.aseprite", 64, 64, 8, 4, "Layer 1|Layer 2|Layer 3", "", "", 73, 0x00000000},
    {"asefile/layers_and_tags.aseprite", 16, 16, 32, 4, "Layer 0|Layer 1|invisible|Group 1|Layer 5|Layer 4",
     "T1:0-1:0|T3:1-3:0|T2:3-3:0", "", 64, 0xFF0040FF},
    {"asefile/linked_cels.aseprite", 16, 16, 32, 3, "All Linked|Bridged|Layer 2", "", "", 72, 0x2E222FFF},
    {"asefile/palette.aseprite", 16, 16, 8, 1, "Layer 1", "", "", 85, 0x2E222FFF},
    {"asefile/rawcel.aseprite", 32, 32, 8, 1, "Layer 1", "", "", 64, 0xFF0040FF},
    {"asefile/slice.aseprite", 16, 16, 32, 1, "Layer 1", "", "Slice 1:2:0/2/2/12/12", 64, 0xFF0040FF},
    {"asefile/slice_advanced.aseprite", 32, 32, 32, 4, "Layer 1", "",
     "Slice 1:2:0/12/11/8/10,1/18/5/8/10,2/24/11/8/10,3/15/21/8/10|Slice 2:1:0/2/1/8/8", 87, 0x000102FF},
    {"asefile/tilemap.aseprite", 32, 32, 32, 1, "Tilemap 1", "", "", 16, 0x000000FF},
    {"asefile/tilemap_empty_edges.aseprite", 512, 512, 8, 2, "tiles", "", "", 32, 0x000000FF},
    {"asefile/tilemap_grayscale.aseprite", 32, 32, 16, 1, "Tilemap 1", "", "", -1, 0x000000FF},
    {"asefile/tilemap_indexed.aseprite", 32, 32, 8, 1, "Tilemap 1", "", "", 16, 0x000000FF},
    {"asefile/tilemap_multi.aseprite", 256, 256, 32, 1, "Layer 1|Tilemap 1|Tilemap 2", "", "", 87, 0x000102FF},
    {"asefile/tileset.aseprite", 32, 32, 32, 1, "Tilemap 1", "", "", 16, 0x000000FF},
    {"asefile/transparency.aseprite", 16, 16, 32, 2, "Layer 1|Layer 2|Layer 3", "", "", 64, 0xFF0040FF},
    {"asefile/user_data.aseprite", 16, 16, 32, 8, "Layer 1", "Tag 0:0-1:0|Tag 1:3-4:0|Tag 2:6-7:0",
     "Slice 1:0:0/1/1/2/2", -1, 0x000000FF},
    {"asefile/util_extrude.aseprite", 16, 16, 32, 1, "Layer 1", "", "", 42, 0x21181BFF},
    {"asefile/util_indexed.aseprite", 4, 4, 8, 1, "Layer 1", "", "", 17, 0x000000FF},
    {"editor-tests/1empty3.aseprite", 32, 32, 32, 3, "bg|fg", "a:0-1:0|b:2-2:0", "", 32, 0x000000FF},
    {"editor-tests/2f-index-3x3.aseprite", 3, 3, 8, 2, "Layer 1", "", "", 32, 0x000000FF},
    {"editor-tests/2x2tilemap2x2tile.aseprite", 6, 6, 32, 1, "Tilemap 1", "", "", 32, 0x000000FF},
    {"editor-tests/2x3tilemap-indexed.aseprite", 4, 5, 8, 3, "Tilemap 1", "", "", -1, 0x000000FF},
    {"editor-tests/3x2tilemap-grayscale.aseprite", 6, 6, 16, 4, "Tilemap 1|Layer 1", "", "", -1, 0x000000FF},
    {"editor-tests/4f-index-4x4.aseprite", 4, 4, 8, 4, "Layer 1", "", "", 5, 0xFF00FFFF},
    {"editor-tests/abcd.aseprite", 32, 32, 8, 1, "a|b|c|d", "", "", 5, 0x000000FF},
    {"editor-tests/bg-index-3.aseprite", 4, 4, 8, 1, "bg|fg", "", "", 4, 0x9BBC0FFF},
    {"editor-tests/cut_paste.aseprite", 5, 5, 8, 1, "Layer 1|Layer 2", "", "", 3, 0x00000000},
    {"editor-tests/file-tests-props.aseprite", 64, 64, 8, 6, "Tilemap 1|Layer 3|Layer 2|Layer 1", "Tag:1-3:0",
     "Slice 1:0:0/32/32/16/16|Slice 2:1:0/16/0/16/16", -1, 0x000000FF},
    {"editor-tests/groups2.aseprite", 8, 8, 8, 1, "player|body|head|items|sword|gun", "", "", 32, 0x000000FF},
    {"editor-tests/groups3abc.aseprite", 9, 11, 32, 1, "a|a|b|c|b|a|b|c|c|a|b|c", "", "", 32, 0x000000FF},
    {"editor-tests/link.aseprite", 8, 8, 32, 2, "L1|L2|L3", "Tag:0-1:0", "", 32, 0x000000FF},
    {"editor-tests/point2frames.aseprite", 10, 10, 8, 2, "a", "", "", 3, 0x000000FF},
    {"editor-tests/point4frames.aseprite", 16, 16, 8, 4, "a|b", "", "", 3, 0x000000FF},
    {"editor-tests/slices-moving.aseprite", 4, 4, 8, 4, "Background", "",
     "square:0:0/0/0/2/2,1/0/0/4/2,2/1/1/3/2,3/0/2/4/2", 3, 0x000000FF},
    {"editor-tests/slices.aseprite", 4, 4, 8, 1, "Background", "", "square:0:0/0/0/2/2|line:0:0/2/2/2/2", 2,
     0x000000FF},
    {"editor-tests/tags3.aseprite", 4, 4, 32, 12, "a|b|c", "forward:0-3:0|reverse:4-7:1|pingpong:8-11:2", "", 32,
     0x000000FF},
    {"editor-tests/tags3x123reps.aseprite", 4, 4, 32, 9, "a|b|c", "forward:0-2:0|reverse:3-5:1|pingpong:6-8:2", "", -1,
     0x000000FF},
    {"editor-tests/z-order.aseprite", 7, 15, 32, 1, "L1|L2|L3|L4|G1|G1-1|G1-2|G1-3|L5", "", "", -1, 0x000000FF},
};

// Returns the first chunk of the given type in a frame, cast to T, or null when the frame has
// none; the cast is unchecked, so T must match the type number passed.
template <class T> std::shared_ptr<T> firstOf(const ase::Frame& f, int type) {
    const auto& list = f.chunksOfType(type);
    return list.empty() ? nullptr : std::static_pointer_cast<T>(list.front());
}

// Puts '|' only between parts, so no parts give an empty string and one part gives itself, which
// is how rows without tags or slices are written.
std::string join(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : "|") + p;
    return s;
}

} // namespace

// For every file in the table, this checks the header values, layer names, tags, slices, the first
// palette, cel pixel sizes and links, and byte-for-byte rewriting. It then checks that every
// .aseprite file under the test data folder has a table row.
TEST(AseFiles, EveryFileAgreesWithWhatItHolds) {
    // Holds the "folder/name" path of every row, for the folder check after the loop.
    std::set<std::string> listed;
    for (const auto& c : FILES) {
        SCOPED_TRACE(c.file);
        listed.insert(c.file);
        const auto bytes = readFile(testFile(c.file));
        const auto doc = ase::Ase::fromBytes(bytes);
        EXPECT_EQ(doc->width(), c.width);
        EXPECT_EQ(doc->height(), c.height);
        EXPECT_EQ(doc->colorDepth(), c.depth);
        // ASSERT rather than EXPECT, because the frame loops below would run over a list of the
        // wrong length; a mismatch ends the test here.
        ASSERT_EQ(static_cast<int>(doc->frames.size()), c.frames);
        // Every listed file is expected to give 100 for each frame and a null document palette
        // after reading; palette data is checked through the chunks further down.
        for (const auto& f : doc->frames) EXPECT_EQ(f->duration(), 100);
        EXPECT_EQ(doc->palette, nullptr);

        std::vector<std::string> names;
        for (const auto& l : doc->layers) names.push_back(l->name());
        EXPECT_EQ(join(names), c.layers);

        std::vector<std::string> tags, slices;
        for (const auto& f : doc->frames) {
            // Tags from every frame are gathered in order, each as name:from-to:direction, so tags
            // chunks in several frames would all show in one joined string.
            for (const auto& t : f->chunksOfType(ase::chunks::Chunk::TAGS))
                for (const auto& e : std::static_pointer_cast<ase::chunks::TagsChunk>(t)->tags)
                    tags.push_back(e.tagName + ":" + std::to_string(e.fromFrame) + "-" + std::to_string(e.toFrame) +
                                   ":" + std::to_string(e.animDirection));
            // Slices are flattened to name:flags:keys with keys separated by commas; e.g.
            // slice.aseprite's one key at frame 0, origin 2,2, size 12x12 gives "Slice
            // 1:2:0/2/2/12/12".
            for (const auto& s : f->chunksOfType(ase::chunks::Chunk::SLICE)) {
                const auto slice = std::static_pointer_cast<ase::chunks::SliceChunk>(s);
                std::string keys;
                for (const auto& k : slice->sliceKeys)
                    keys += (keys.empty() ? "" : ",") + std::to_string(k.frameNumber) + "/" +
                            std::to_string(k.xOrigin) + "/" + std::to_string(k.yOrigin) + "/" +
                            std::to_string(k.width) + "/" + std::to_string(k.height);
                slices.push_back(slice->name + ":" + std::to_string(slice->flags) + ":" + keys);
            }
        }
        EXPECT_EQ(join(tags), c.tags);
        EXPECT_EQ(join(slices), c.slices);

        // Only the first frame's palette is checked; a new-style palette chunk is used when
        // present, and the old-style chunk is looked at only when there is none.
        const auto& first = *doc->firstFrame();
        if (const auto pal = firstOf<ase::chunks::PaletteChunk>(first, ase::chunks::Chunk::PALETTE)) {
            EXPECT_EQ(pal->paletteSize, c.paletteSize);
            // The Palette view over the chunk must start at index 0 and end at paletteSize - 1,
            // e.g. 64 entries give indices 0..63.
            const ase::Palette view(pal);
            EXPECT_EQ(view.firstIndex(), 0);
            EXPECT_EQ(view.lastIndex(), c.paletteSize - 1);
            EXPECT_EQ(static_cast<std::uint32_t>(view.getRGBA(0)), c.firstColor);
        } else {
            // A row of -1 means the first frame has no new-style palette chunk.
            EXPECT_EQ(c.paletteSize, -1);
            if (const auto old = firstOf<ase::chunks::OldPaleteChunk>(first, ase::chunks::Chunk::OLD_PALETTE_0004)) {
                // at() checks bounds, so an old palette with no packet or no colour fails here
                // instead of being read past its lists.
                const auto& col = old->packets.at(0).colors.at(0);
                // The old chunk's three channels are packed into RGBA with alpha 0xFF, so black
                // reads as 0x000000FF, as in the table.
                EXPECT_EQ(static_cast<std::uint32_t>(col.red << 24 | col.green << 16 | col.blue << 8 | 0xFF),
                          c.firstColor);
            }
        }

        // Every cel that has pixels holds exactly width x height x bytes per pixel of them, and
        // every link leads to a cel with pixels.
        for (std::size_t fi = 0; fi < doc->frames.size(); ++fi)
            for (const auto& [layer, cel] : doc->frames[fi]->cels) {
                // For compressed image cels the inflated bytes must match the expected length,
                // e.g. a 16x16 RGBA cel needs 16*16*4 = 1024 bytes.
                if (cel->chunk->celType == ase::chunks::CelChunk::COMPRESSED_IMAGE) {
                    EXPECT_EQ(static_cast<int>(cel->pixelData().size()), cel->pixelDataLength());
                }
                if (cel->chunk->celType == ase::chunks::CelChunk::LINKED) {
                    // resolveCel follows the link from this frame and layer to the cel it names,
                    // which must exist and hold pixels.
                    const auto target = doc->resolveCel(static_cast<int>(fi), layer);
                    ASSERT_NE(target, nullptr);
                    EXPECT_TRUE(target->hasPixelData());
                }
            }

        // Nothing in these files is of a kind the reader drops, so writing gives the file back.
        EXPECT_EQ(doc->toBytes(), bytes);
        // fileSize() must also report the number of bytes that were read.
        EXPECT_EQ(doc->fileSize(), static_cast<int>(bytes.size()));
    }
    // The table covers the whole folder, so a file added there is not silently left out.
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(QUB_TESTDATA_DIR) + "/aseprite"))
        if (e.path().extension() == ".aseprite") {
            // The key is the parent folder name plus the file name, the same "asefile/..." form
            // the rows use, so only the folder directly above each file is part of the match.
            EXPECT_TRUE(listed.count(e.path().parent_path().filename().string() + "/" + e.path().filename().string()))
                << e.path();
        }
}

// Reads user_data.aseprite and checks that user-data chunks end up on the layer, the cel and the
// tags chunk of the first frame. It then checks that a second file has properties read.
TEST(AseFiles, UserDataAttachesToTheChunkBeforeIt) {
    const auto doc = ase::Ase::fromBytes(readFile(testFile("asefile/user_data.aseprite")));
    const auto& first = *doc->firstFrame();
    const auto layer = doc->layers.at(0)->chunk;
    ASSERT_NE(layer->userData, nullptr);
    EXPECT_TRUE(layer->userData->hasText);
    // first.cel(0) is the first frame's cel on layer 0.
    const auto cel = first.cel(0)->chunk;
    ASSERT_NE(cel->userData, nullptr);
    // The tags chunk is followed by one user-data chunk per tag, chained one to the next.
    const auto tags = firstOf<ase::chunks::TagsChunk>(first, ase::chunks::Chunk::TAGS);
    ASSERT_NE(tags->userData, nullptr);
    // The second tag's user data hangs off the first user data, not off the tags chunk; its red is
    // expected to be 0.
    ASSERT_NE(tags->userData->userData, nullptr);
    EXPECT_EQ(tags->userData->userData->red, 0);
    // Files with user-data properties keep them whole when written back (checked byte for byte
    // above); here the chunk knows it has them.
    const auto props = ase::Ase::fromBytes(readFile(testFile("editor-tests/file-tests-props.aseprite")));
    // has_value() adds 1 for each user-data chunk of the first frame whose properties were read.
    int withProperties = 0;
    for (const auto& c : props->firstFrame()->chunksOfType(ase::chunks::Chunk::USER_DATA))
        withProperties += std::static_pointer_cast<ase::chunks::UserDataChunk>(c)->properties.has_value();
    EXPECT_GT(withProperties, 0);
}

// Tag repeat counts must come back after writing and reading again; the test reads each one from
// the tag's first reserved byte, expecting 1, 1 and 2.
TEST(AseFiles, TagRepeatCountsSurviveWriting) {
    const auto doc = ase::Ase::fromBytes(readFile(testFile("editor-tests/tags3x123reps.aseprite")));
    const auto written = ase::Ase::fromBytes(doc->toBytes());
    const auto tags = firstOf<ase::chunks::TagsChunk>(*written->firstFrame(), ase::chunks::Chunk::TAGS);
    ASSERT_EQ(tags->tags.size(), 3u);
    const int repeats[] = {1, 1, 2};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tags->tags[i].reserved[0], repeats[i]);
}

// The indexed file's first frame, through its (old-style) palette, is the picture beside it;
// the transparent index shows as fully transparent.
TEST(AseFiles, IndexedPixelsThroughThePaletteMatchThePng) {
    // The old-palette file has a PNG of the same name beside it; width and height must match
    // before pixels are compared.
    const auto doc = ase::Ase::fromBytes(readFile(testFile("asefile/256_color_old_palette_chunk.aseprite")));
    const auto png = qub::formats::PngReader::fromFile(testFile("asefile/256_color_old_palette_chunk.png"));
    ASSERT_EQ(png.width, doc->width());
    ASSERT_EQ(png.height, doc->height());
    const auto old = firstOf<ase::chunks::OldPaleteChunk>(*doc->firstFrame(), ase::chunks::Chunk::OLD_PALETTE_0004);
    // 256 colours in the first packet let any index byte 0..255 be looked up with [] below.
    ASSERT_EQ(old->packets.at(0).colors.size(), 256u);
    const auto cel = doc->firstFrame()->cel(0);
    // The cel must sit at the canvas origin, so cel coordinates and PNG coordinates coincide.
    ASSERT_EQ(cel->xPosition(), 0);
    ASSERT_EQ(cel->yPosition(), 0);
    int checked = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            // value() throws when the cel gives no pixel at x,y, so the cel must cover the whole
            // canvas.
            const int index = cel->getPixel(x, y).value();
            const std::uint32_t want = png.pixel(x, y);
            // For the header's transparent palette entry only the PNG's alpha is compared, and the
            // pixel is not counted.
            if (index == doc->header->paletteEntry) {
                EXPECT_EQ(want & 0xFF, 0u) << x << "," << y;
                continue;
            }
            const auto& c = old->packets[0].colors[static_cast<std::size_t>(index)];
            ASSERT_EQ(want, static_cast<std::uint32_t>(c.red << 24 | c.green << 16 | c.blue << 8 | 0xFF))
                << x << "," << y;
            ++checked;
        }
    // Fails a picture made only of the transparent index, which would otherwise pass without
    // comparing any colour.
    EXPECT_GT(checked, 0);
}

// Single-layer RGBA files: the cel's pixels, placed on the canvas, are the picture beside it.
TEST(AseFiles, RgbaPixelsMatchThePng) {
    // Each name serves for both the .aseprite file and the .png beside it.
    for (const char* name : {"asefile/basic-16x16", "asefile/big", "asefile/background"}) {
        SCOPED_TRACE(name);
        const auto doc = ase::Ase::fromBytes(readFile(testFile(std::string(name) + ".aseprite")));
        const auto png = qub::formats::PngReader::fromFile(testFile(std::string(name) + ".png"));
        // Only width is asserted; the loops run over the PNG's height.
        ASSERT_EQ(png.width, doc->width());
        const auto cel = doc->firstFrame()->cel(0);
        for (int y = 0; y < png.height; ++y)
            for (int x = 0; x < png.width; ++x) {
                // Canvas coordinates become cel coordinates; outside the cel getPixel gives no
                // value, and value_or(0) treats the spot as fully transparent.
                const auto v = cel->getPixel(x - cel->xPosition(), y - cel->yPosition());
                const auto abgr = static_cast<std::uint32_t>(v.value_or(0));
                // The cel's value holds R in the low byte and A in the high byte; reversing the
                // four bytes gives RGBA, e.g. 0xFF332211 becomes 0x112233FF.
                const std::uint32_t rgba =
                    (abgr & 0xFF) << 24 | (abgr >> 8 & 0xFF) << 16 | (abgr >> 16 & 0xFF) << 8 | abgr >> 24;
                // For fully transparent pixels only the PNG's alpha is compared; their colour
                // channels are not.
                if ((rgba & 0xFF) == 0) {
                    ASSERT_EQ(png.pixel(x, y) & 0xFF, 0u) << x << "," << y;
                } else {
                    ASSERT_EQ(png.pixel(x, y), rgba) << x << "," << y;
                }
            }
    }
}
