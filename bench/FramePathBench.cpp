// What one frame of the game costs on the back end's frame buffer (the one the game draws into), each figure
// printed beside its target and beside the memory limit of the same bytes measured in the same run
// (memset or memcpy), as ratios: the back end's clear and setIndex, a frame of overlapping sprites, full-screen
// tile and text maps, the game's circles, and the game's HUD on a cleared frame. Targets: setIndex over the whole frame
// 40 us, the sprites 100 us, each full map 40 us. Every frame ends with the bitmap read, so the colour expansion it
// needs is counted too.
#include "BenchLimits.hpp"
#include "BenchTiles.hpp"
#include "qub/data/KernalFontData.hpp"
#include "qub/display/Sprite.hpp"
#include "qub/features/fonts/KernalFont.hpp"
#include "qub/platforms/openfl/FrameBuffer.hpp"
#include "qub/text/Textmap.hpp"
#include "qub/tiles/Tilemap.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using benchlimits::measure;
using qub::display::Sprite;
using qub::display::SpriteFrame;
using qub::platforms::openfl::FrameBuffer;
using qub::tiles::Tilemap;
using qub::tiles::Tileset;

constexpr int W = 256;
constexpr int H = 320;
constexpr std::size_t FRAME_BYTES = std::size_t(W) * H;

qub::Palette palette() {
    std::vector<std::uint32_t> colors(32);
    for (std::uint32_t i = 0; i < colors.size(); ++i) colors[i] = i * 0x070B0D;
    return qub::Palette(colors);
}

// Reading the bitmap is what makes its pixels current.
void show(FrameBuffer& fb) { benchmark::DoNotOptimize(fb.bitmapData->pixels().data()); }

void BM_BackEndClear(benchmark::State& state) {
    FrameBuffer fb(W, H, palette());
    int index = 0;
    measure(state, 0, FRAME_BYTES, false, [&] {
        fb.clear(++index & 15);
        show(fb);
    });
}
BENCHMARK(BM_BackEndClear);

void BM_BackEndSetIndexFrame(benchmark::State& state) {
    FrameBuffer fb(W, H, palette());
    int frame = 0;
    measure(state, 40, FRAME_BYTES, false, [&] {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) fb.setIndex(x, y, (x + y + frame) & 15);
        ++frame;
        show(fb);
    });
}
BENCHMARK(BM_BackEndSetIndexFrame);

// 16 x 16 sprites with holes, three layers deep over the whole frame, flipped and recoloured in turn, a quarter
// of them hanging over an edge.
void BM_BackEndSpritesOverdraw(benchmark::State& state) {
    FrameBuffer fb(W, H, palette());
    std::vector<std::uint8_t> px(256);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i % 7 == 0 ? 0 : 1 + i % 15);
    const Sprite sprite(16, 16, {SpriteFrame(px, 100)});
    const std::optional<qub::ColorMap> recolour(qub::ColorMap{{3, 9}, {4, 0}});
    constexpr int PER_LAYER = (W / 16) * (H / 16);
    measure(state, 100, FRAME_BYTES * 3, true, [&] {
        fb.clear(1);
        for (int layer = 0; layer < 3; ++layer) {
            for (int i = 0; i < PER_LAYER; ++i) {
                const int x = (i % (W / 16)) * 16 + layer * 5 - 8;
                const int y = (i / (W / 16)) * 16 + layer * 3 - 8;
                Sprite::drawSprite(fb, sprite, x, y, std::nullopt, std::nullopt, 0, i % 2 == 0, i % 3 == 0, layer != 1,
                                   i % 4 == 0 ? recolour : std::nullopt);
            }
        }
        show(fb);
    });
    state.counters["sprites"] = 3 * PER_LAYER;
}
BENCHMARK(BM_BackEndSpritesOverdraw);

// The map of the existing base benchmark: every cell flipped or turned in some way, scrolled by arg 1.
void BM_BackEndTilemapFull(benchmark::State& state) {
    FrameBuffer fb(W, H, palette());
    Tilemap map(benchTileset(), 32, 40);
    const bool plain = state.range(0) == 2;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 32; ++x) {
            if (plain) {
                map.set(x, y, 1 + (x + y) % 16);
            } else {
                map.set(x, y, 1 + (x + y) % 16, x % 2 == 1, y % 2 == 1, (x + y) % 3 == 0);
            }
        }
    map.scrollX = state.range(0) == 1 ? 3.5 : 0;
    map.scrollY = state.range(0) == 1 ? -7 : 0;
    measure(state, 40, FRAME_BYTES, true, [&] {
        map.render(fb);
        show(fb);
    });
}
// 0: flips and turns, 1: the same scrolled, 2: plain tiles, as a level's map mostly is.
BENCHMARK(BM_BackEndTilemapFull)->Arg(0)->Arg(1)->Arg(2);

// The game's circles: 100 discs of radius 10 (arg 0); the fireballs of the busiest frame, filled in their own
// colour with radii 1 to 5 (arg 1); the mine fields' outlines of radius 15 (arg 2). A tenth of each hangs over
// an edge. The limit is a memset of the pixels they cover, once per plane.
void BM_BackEndPaint(benchmark::State& state) {
    FrameBuffer fb(W, H, palette());
    std::vector<benchlimits::Circle> circles;
    const int kind = static_cast<int>(state.range(0));
    const int count = kind == 0 ? 100 : kind == 1 ? 345 : 280;
    for (int i = 0; i < count; ++i) {
        const int x = (i * 37) % (W + 20) - 10, y = (i * 53) % (H + 20) - 10;
        if (kind == 0) circles.push_back({x, y, 10, 9, 9});
        if (kind == 1) circles.push_back({x, y, 1 + i % 5, 4 + i % 2, 4 + i % 2});
        if (kind == 2) circles.push_back({x, y, 15, 2, std::nullopt});
    }
    measure(state, 0, 2 * benchlimits::coveredPixels(W, H, circles), false, [&] {
        benchlimits::paint(fb, circles);
        show(fb);
    });
}
BENCHMARK(BM_BackEndPaint)->Arg(0)->Arg(1)->Arg(2);

std::shared_ptr<Tileset> kernal() {
    auto set = std::make_shared<Tileset>(8, 16, 6);
    set->fromBytes(qub::data::KernalFontData::DATA, qub::data::KernalFontData::WIDTH,
                   qub::data::KernalFontData::HEIGHT);
    return set;
}

std::shared_ptr<qub::text::Textmap> textmap(const std::shared_ptr<Tileset>& set, int w, int h) {
    return std::make_shared<qub::text::Textmap>(set, w, h, qub::features::fonts::KernalFont::CHARACTERS);
}

void BM_BackEndTextmapFull(benchmark::State& state) {
    FrameBuffer fb(W, H, palette());
    const auto map = textmap(kernal(), 32, 40);
    for (int y = 0; y < 40; ++y) map->textAt(0, y, u"THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789");
    measure(state, 40, FRAME_BYTES, true, [&] {
        map->render(fb);
        show(fb);
    });
}
BENCHMARK(BM_BackEndTextmapFull);

// The game's HUD on a cleared frame: the 9 x 3 ui tile map, the 9 x 2 score text map, and a full 32 x 40 speech
// text map over the whole screen.
void BM_BackEndHud(benchmark::State& state) {
    FrameBuffer fb(W, H, palette());
    const auto font = kernal();
    Tilemap ui(benchTileset(), 9, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x) ui.set(x, y, 1 + (x * 3 + y) % 16);
    const auto score = textmap(font, 9, 2);
    score->textAt(0, 0, u"SCORE");
    score->textAt(0, 1, u"001250");
    const auto speech = textmap(font, 32, 40);
    std::u16string words;
    while (words.size() < 32 * 40) words += u"the quick brown fox jumps over the lazy dog ";
    speech->print(words, 0, 0);
    measure(state, 0, FRAME_BYTES, false, [&] {
        fb.clear(1);
        Tilemap::drawTilemap(fb, ui, 0, 0, 72, 24);
        Tilemap::drawTilemap(fb, *score, 184, 4, 72, 16);
        speech->render(fb);
        show(fb);
    });
}
BENCHMARK(BM_BackEndHud);

} // namespace
