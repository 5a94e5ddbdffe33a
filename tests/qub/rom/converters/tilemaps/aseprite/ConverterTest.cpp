// Aseprite pictures cut into tile sets and tile maps, and the layer merge beneath them.
#include "qub/rom/converters/tilemaps/aseprite/Converter.hpp"

#include "qub/Error.hpp"
#include "qub/Palette.hpp"
#include "qub/formats/Files.hpp"
#include "qub/formats/PngFixture.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/rom/TilemapChunk.hpp"
#include "qub/rom/TilesetChunk.hpp"
#include "qub/rom/converters/AseFixture.hpp"
#include "qub/rom/converters/sprites/aseprite/Converter.hpp"
#include "qub/rom/tools/AseTools.hpp"
#include "qub/tiles/Tilemap.hpp"
#include "qub/tiles/TilemapCell.hpp"
#include "qub/tiles/Tileset.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using qub::rom::TilemapChunk;
using qub::rom::TilesetChunk;
using qub::rom::tools::AseTools;
using qub::testing::CelSpec;
using qub::testing::makeAse;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Returns n copies of v, used both for solid cel pixels and for expected canvases; every caller
// here passes a positive count.
Bytes filled(int n, std::uint8_t v) { return Bytes(static_cast<std::size_t>(n), v); }

std::string errorOf(const Bytes& file) {
    // Runs the tile-map conversion under the name "m" and returns the error message it raises, or
    // an empty string when it succeeds, so whole tables of inputs can be checked by comparing
    // strings.
    return qubtest::errorOf([&] { (void)TilemapChunk::fromAseprite(file, "m"); });
}

} // namespace

// Each cel is given as layer, x, y, width, height and its pixels row by row; for "one cel", {0, 1,
// 1, 2, 1, {5, 6}} puts 5 and 6 at row 1, columns 1 and 2 of the 4 x 3 canvas, which are canvas
// indices 5 and 6.
TEST(AseTools, MergeVisibleLayersClippedToTheCanvas) {
    struct Case {
        const char* what;
        std::vector<CelSpec> cels;
        std::vector<int> hidden;
        Bytes canvas;      // 4 x 3
        std::int64_t cost; // pixels written: the canvas and what lands on it
    };
    // In "upper zeros erase inside the cel" the upper 2 x 2 cel at (1, 0) writes its 0s over the
    // lower 1s, giving rows 1 0 2 1 and 1 2 0 1, at a cost of 12 canvas + 12 + 4 = 28. Pixels that
    // fall off the canvas neither land nor count, so each edge case costs 12 plus only what lands.
    // A hidden layer's cel adds nothing at all.
    const Case cases[] = {
        {"one cel", {{0, 1, 1, 2, 1, {5, 6}}}, {}, {0, 0, 0, 0, 0, 5, 6, 0, 0, 0, 0, 0}, 14},
        {"upper zeros erase inside the cel",
         {{0, 0, 0, 4, 3, filled(12, 1)}, {1, 1, 0, 2, 2, {0, 2, 2, 0}}},
         {},
         {1, 0, 2, 1, 1, 2, 0, 1, 1, 1, 1, 1},
         28},
        {"hidden layer adds nothing", {{0, 0, 0, 4, 3, filled(12, 1)}, {1, 0, 0, 1, 1, {9}}}, {1}, filled(12, 1), 24},
        {"right edge does not run into the next row",
         {{0, 3, 0, 3, 2, {7, 8, 9, 7, 8, 9}}},
         {},
         {0, 0, 0, 7, 0, 0, 0, 7, 0, 0, 0, 0},
         14},
        {"left and top edges", {{0, -1, -1, 2, 2, {1, 2, 3, 4}}}, {}, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 13},
        {"below the canvas", {{0, 0, 2, 1, 3, {1, 2, 3}}}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, 13},
        {"wholly outside", {{0, 10, 10, 2, 2, {1, 2, 3, 4}}, {0, -5, 0, 2, 1, {1, 2}}}, {}, filled(12, 0), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = makeAse(4, 3, 2, {c.cels}, c.hidden);
        EXPECT_EQ(AseTools::merge(*doc), c.canvas);
        EXPECT_EQ(AseTools::mergeCost(*doc, 0), c.cost);
        // The same after a round trip through the file format.
        auto bytes = qub::testing::bytesOf(*doc);
        // Reading the serialised bytes back must give the same canvas, so the in-memory document
        // and the file reader agree on cel placement and hidden flags.
        EXPECT_EQ(AseTools::merge(*ase::Ase::fromBytes(bytes)), c.canvas);
    }
    auto doc = makeAse(4, 3, 1, {{}});
    // Asking merge for index 1 on a document built from a single, empty cel list throws instead of
    // returning a canvas.
    EXPECT_THROW((void)AseTools::merge(*doc, 1), qub::Error);
}

// What flattening cannot render faithfully is refused by both converters, naming the file's
// problem, rather than coming out as an empty or wrongly transparent picture.
TEST(AseTools, ConvertersRefuseWhatFlatteningWouldGetWrong) {
    // Runs the sprite converter and the tile-map converter on the same bytes and returns both
    // messages. The inner check ties the sprite converter's success to it having produced sprites,
    // so a refusal must come with no output and an acceptance with some.
    const auto errors = [](const Bytes& file) {
        qub::rom::converters::sprites::aseprite::Converter sprites;
        const std::string sprite = qubtest::errorOf([&] { sprites.addSprites(file, "s"); });
        EXPECT_EQ(sprite == "", !sprites.sprites.empty());
        return std::pair{sprite, errorOf(file)};
    };
    struct Case {
        const char* what;
        int tilemapLayer; // -1: none
        bool tilemapHidden;
        int transparent;
        const char* error;
    };
    const Case cases[] = {
        {"plain", -1, false, 0, ""},
        {"visible tile-map layer", 1, false, 0, "Tile-map layers are not supported: L1"},
        {"hidden tile-map layer", 1, true, 0, ""},
        {"transparent index 3", -1, false, 3, "Transparent colour index must be 0, not 3"},
        {"transparent index 255", -1, false, 255, "Transparent colour index must be 0, not 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two layers with a 2 x 2 cel on layer 0 only, so layer 1 is empty and exists just to be
        // retyped or hidden.
        auto doc = makeAse(16, 16, 2, {{{0, 0, 0, 2, 2, {1, 2, 3, 4}}}},
                           c.tilemapHidden ? std::vector{1} : std::vector<int>{});
        // A retyped layer 1 is refused by name while visible, yet the "hidden tile-map layer" case
        // expects success, so only visible tile-map layers are refused.
        if (c.tilemapLayer >= 0) doc->layers[c.tilemapLayer]->chunk->layerType = ase::chunks::LayerChunk::TILEMAP_LAYER;
        // The header's palette entry is the transparent index; any value other than 0, here 3 or
        // 255, is refused with that value in the message.
        doc->header->paletteEntry = c.transparent;
        // Both converters must give the identical message, so one check covers both paths.
        EXPECT_EQ(errors(qub::testing::bytesOf(*doc)), std::pair(std::string(c.error), std::string(c.error)));
    }

    // Real files with tile-map layers or another transparent index.
    const std::string root = std::string(QUB_TESTDATA_DIR) + "/aseprite/";
    const std::pair<const char*, const char*> files[] = {
        {"asefile/256_color_old_palette_chunk.aseprite", ""},
        {"asefile/tilemap_indexed.aseprite", "Tile-map layers are not supported: Tilemap 1"},
        {"asefile/tilemap_empty_edges.aseprite", "Tile-map layers are not supported: tiles"},
        {"editor-tests/2x3tilemap-indexed.aseprite", "Tile-map layers are not supported: Tilemap 1"},
        {"editor-tests/file-tests-props.aseprite", "Tile-map layers are not supported: Tilemap 1"},
        {"asefile/indexed.aseprite", "Transparent colour index must be 0, not 1"},
        {"editor-tests/2f-index-3x3.aseprite", "Transparent colour index must be 0, not 21"},
        {"editor-tests/bg-index-3.aseprite", "Transparent colour index must be 0, not 3"},
    };
    for (const auto& [file, error] : files) {
        SCOPED_TRACE(file);
        // Real files must meet the same rules; the first entry expects no error at all.
        EXPECT_EQ(errors(qub::formats::readFile(root + file)), std::pair(std::string(error), std::string(error)));
    }
}

TEST(TilesetFromAseprite, CutsAlongTheGrid) {
    // 32 x 16 with a 16 grid: left half empty, right half drawn.
    Bytes right(16 * 16, 0);
    // A single non-zero pixel at row 1, column 1 makes the right tile drawn, while the left half,
    // having no cel, stays all zeros.
    right[17] = 3;
    auto half = makeAse(32, 16, 1, {{{0, 16, 0, 16, 16, right}}});
    auto pair = TilemapChunk::fromAseprite(qub::testing::bytesOf(*half), "ui");
    EXPECT_EQ(pair.tilesetChunk->name, "ui");
    EXPECT_EQ(pair.tilemapChunk->name, "ui");
    // The tile set data is two bytes of 16, then a four-byte little-endian count of 1, then the
    // right half's 256 pixels: the empty left tile is not stored.
    Bytes ts{16, 16, 1, 0, 0, 0};
    ts.insert(ts.end(), right.begin(), right.end());
    EXPECT_EQ(*pair.tilesetChunk->data, ts);
    // The tile map data is the name with a length byte, two four-byte counts (2 across, 1 down),
    // then five bytes per cell whose first four hold the tile number: 0 for the empty left cell
    // and 1, the first stored tile, for the right.
    EXPECT_EQ(*pair.tilemapChunk->data, (Bytes{2, 'u', 'i', 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));

    // Two equal drawn tiles: one tile when unique, both when not; both cells name tile 1.
    // A 40 x 40 canvas gives a 2 x 2 grid, the strips on the right and at the bottom ignored.
    Bytes tile(16 * 16, 4);
    auto twins =
        makeAse(40, 40, 3, {{{0, 0, 0, 16, 16, tile}, {1, 16, 16, 16, 16, tile}, {2, 32, 32, 8, 8, filled(64, 9)}}});
    const Bytes file = qub::testing::bytesOf(*twins);
    // Byte 2 is the low byte of the tile count: the two equal tiles collapse to 1 by default and
    // stay 2 when the third argument is false.
    EXPECT_EQ(TilesetChunk::fromAseprite(file, "t")->data->at(2), 1);
    EXPECT_EQ(TilesetChunk::fromAseprite(file, "t", false)->data->at(2), 2);
    const auto map = TilemapChunk::fromAseprite(file, "t").tilemapChunk;
    const Bytes& m = *map->data;
    // After the one-letter name (length byte plus "t") come the counts 2 and 2: each 40-pixel side
    // holds two whole 16-pixel tiles, and the 8-pixel strips are dropped.
    EXPECT_EQ(Bytes(m.begin() + 2, m.begin() + 10), (Bytes{2, 0, 0, 0, 2, 0, 0, 0}));
    // Cells run row by row: (0,0) and (1,1) both name tile 1, the two empty cells name 0, and the
    // 9s at (32,32) leave no mark.
    EXPECT_EQ(Bytes(m.begin() + 10, m.end()), (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST(TilesetFromAseprite, Refusals) {
    struct Case {
        const char* what;
        int grid;
        int depth;
        const char* error;
    };
    // The grid sizes straddle what one byte holds: 255 converts, 256 is refused as an invalid
    // grid, and 257 trips a separate tile-size limit with its own message.
    const Case cases[] = {
        {"grid 0", 0, 8, "Invalid grid size: 0 x 0"},
        {"grid 255", 255, 8, ""},
        {"grid 256 does not fit a byte", 256, 8, "Invalid grid size: 256 x 256"},
        {"grid 257", 257, 8, "Tile cannot be larger than 256px for any dimension"},
        {"RGBA", 16, 32, "Only indexed aseprite files are allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Indexed cases get a one-pixel cel; the RGBA case is created empty at depth 32 and still
        // gets the indexed-only refusal.
        auto doc = c.depth == 8 ? makeAse(16, 16, 1, {{{0, 0, 0, 1, 1, {1}}}}) : ase::Ase::create(16, 16, c.depth);
        doc->header->gridWidth = c.grid;
        doc->header->gridHeight = c.grid;
        EXPECT_EQ(errorOf(qub::testing::bytesOf(*doc)), c.error);
    }
    // A grid that is not square: the tile set alone is written, the tile map fails when decoding it.
    auto wide = makeAse(16, 16, 1, {{{0, 0, 0, 1, 1, {1}}}});
    wide->header->gridWidth = 16;
    wide->header->gridHeight = 8;
    const Bytes file = qub::testing::bytesOf(*wide);
    // A 16 x 8 grid still yields a tile set on its own, but the full tile-map conversion refuses
    // it.
    EXPECT_NO_THROW((void)TilesetChunk::fromAseprite(file, "w"));
    EXPECT_NE(errorOf(file), "");
    // Three bytes that are no aseprite file are refused with a message.
    EXPECT_NE(errorOf(Bytes{1, 2, 3}), "");
}

TEST(TilemapConverter, ReplacesItsChunksAndReadsBack) {
    qub::testing::TempDir dir("tilemapconv");
    // A 16 x 8 canvas of solid 2s on an 8-pixel grid gives two equal tiles, which read back as one
    // stored tile named by both cells.
    auto a = makeAse(16, 8, 1, {{{0, 0, 0, 16, 8, filled(128, 2)}}}, {}, 8);
    auto b = makeAse(8, 8, 1, {{{0, 0, 0, 8, 8, filled(64, 3)}}}, {}, 8);
    for (auto& [name, doc] : {std::pair{"ui.aseprite", a}, std::pair{"other.aseprite", b}}) {
        const Bytes bytes = qub::testing::bytesOf(*doc);
        std::ofstream(dir.file(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    qub::rom::converters::tilemaps::aseprite::Converter converter;
    // Before any file is processed, the converter reports its two chunk slots, both empty.
    EXPECT_EQ(converter.getChunks(), (std::vector<std::shared_ptr<qub::rom::RomChunk>>{nullptr, nullptr}));
    const auto first = converter.process(dir.file("ui.aseprite"), qub::Palette()).getChunks();
    ASSERT_EQ(first.size(), 2u);
    // The two chunks come out with types 1 and 2, and the second is named after the file without
    // its extension.
    EXPECT_EQ(first[0]->chunkType, 1);
    EXPECT_EQ(first[1]->chunkType, 2);
    EXPECT_EQ(first[1]->name, "ui");

    // The pair reads back through the ROM reader.
    qub::data::BytesOutput out;
    // A ROM is assembled by hand: the magic number, a four-byte field, then each chunk writing
    // itself; fromBytes is given false for these raw bytes.
    out.writeU32(qub::rom::Rom::MAGIC_NUMBER);
    out.writeBytes(Bytes{1, 0, 0, 0});
    for (const auto& c : first) c->write(out);
    const auto rom = qub::rom::Rom::fromBytes(out.bytes(), false);
    const auto& map = rom->tilemaps.at("ui");
    // Two 8-pixel tiles across and one down; both cells name tile 1 because the equal tiles were
    // merged.
    EXPECT_EQ(map->hTiles, 2);
    EXPECT_EQ(map->vTiles, 1);
    EXPECT_EQ(map->get(0, 0)->index, 1);
    EXPECT_EQ(map->get(1, 0)->index, 1);

    const auto second = converter.process(dir.file("other.aseprite"), qub::Palette()).getChunks();
    EXPECT_EQ(second[0]->name, "other");
    EXPECT_EQ(second[1]->name, "other");
    // A missing file throws, and the chunks from the last successful run stay in place.
    EXPECT_THROW(converter.process(dir.file("none.aseprite"), qub::Palette()), qub::Error);
    EXPECT_EQ(converter.getChunks(), second);
}

TEST(TilemapConverter, RealIndexedFiles) {
    const std::string root = std::string(QUB_TESTDATA_DIR) + "/aseprite/";
    int converted = 0;
    for (const char* dir : {"asefile", "editor-tests"}) {
        for (const auto& e : std::filesystem::directory_iterator(root + dir)) {
            if (e.path().extension() != ".aseprite") continue;
            SCOPED_TRACE(e.path().string());
            const Bytes bytes = qub::formats::readFile(e.path().string());
            std::shared_ptr<ase::Ase> doc;
            // The reader's own tests cover refused files.
            if (!qubtest::errorOf([&] { doc = ase::Ase::fromBytes(bytes); }).empty()) continue;
            const std::string error = errorOf(bytes);
            // Non-indexed files must fail with the indexed-only message before anything else is
            // checked.
            if (doc->colorDepth() != 8) {
                EXPECT_EQ(error, "Only indexed aseprite files are allowed");
                continue;
            }
            if (!error.empty()) continue; // a grid the tile set cannot hold, or what flattening refuses
            const auto pair = TilemapChunk::fromAseprite(bytes, "m");
            const auto tileset = pair.tilesetChunk->getTileset();
            const auto map = pair.tilemapChunk->getTilemap(tileset);
            // Every non-empty cell of the merged canvas is rebuilt by the map.
            const Bytes canvas = AseTools::merge(*doc);
            // gridWidth serves as both tile sides; files with non-square grids already failed
            // conversion and were skipped.
            const int ts = doc->header->gridWidth;
            // Only whole tiles are compared; pixels in right or bottom strips narrower than a tile
            // have no cell.
            for (int y = 0; y < map->vTiles * ts; ++y)
                for (int x = 0; x < map->hTiles * ts; ++x) {
                    const auto cell = map->get(x / ts, y / ts);
                    // An empty cell stands for all-zero pixels; otherwise cell index n is tile n -
                    // 1 of the set, read at the pixel's offset within its tile.
                    const int index = cell->index == 0
                                          ? 0
                                          : (*tileset->get(cell->index - 1)
                                                  ->indecies)[static_cast<std::size_t>((y % ts) * ts + x % ts)];
                    ASSERT_EQ(index, canvas[static_cast<std::size_t>(y * doc->width() + x)]) << x << "," << y;
                }
            ++converted;
        }
    }
    // More than five real files must convert, so the loop cannot pass by skipping everything.
    EXPECT_GT(converted, 5);
}
