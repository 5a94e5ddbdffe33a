// Drawing costs per frame: 200 8 x 8 sprites, a tile map covering the whole 256 x 320 screen, and 100 filled
// circles beside a memset of the pixels they cover.
#include "BenchLimits.hpp"
#include "BenchTiles.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/display/Sprite.hpp"
#include "qub/graphics/Painter.hpp"
#include "qub/tiles/Tilemap.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using qub::display::FrameBuffer;
using qub::display::Sprite;
using qub::display::SpriteFrame;
using qub::tiles::Tilemap;

// Seventeen entries, so that every index the shared tile set and the sprite use, 0 to 16, has a
// colour.
qub::Palette benchPalette() {
    std::vector<std::uint32_t> colors(17);
    for (std::uint32_t i = 0; i < colors.size(); ++i) colors[i] = i * 0x0F0F0F;
    return qub::Palette(colors);
}

std::shared_ptr<Sprite> benchSprite() {
    std::vector<std::uint8_t> px(64);
    // Every fifth pixel is index 0 and the rest run 1 to 16; for example, i = 5 gives 0 and i = 7
    // gives 8.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i % 5 == 0 ? 0 : 1 + i % 16);
    return std::make_shared<Sprite>(8, 8, std::vector<SpriteFrame>{{std::move(px), 100}});
}

void BM_Draw200Sprites(benchmark::State& state) {
    FrameBuffer fb(256, 320, benchPalette());
    const auto sprite = benchSprite();
    // Arg 1 draws every sprite through the colour map and arg 0 draws without one.
    const bool recolour = state.range(0) != 0;
    const std::optional<qub::ColorMap> colorMap =
        recolour ? std::optional<qub::ColorMap>(qub::ColorMap{{3, 9}, {4, 0}}) : std::nullopt;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            // X spans -2 to 257 and y spans -2 to 321, so some sprites hang over an edge; for
            // example, i = 7 gives x = 259 - 2 = 257. Flips alternate through i % 2 and i % 3.
            Sprite::drawSprite(fb, *sprite, (i * 37) % 260 - 2, (i * 53) % 324 - 2, std::nullopt, std::nullopt, 0,
                               i % 2 == 0, i % 3 == 0, true, colorMap);
        }
        benchmark::DoNotOptimize(fb.indecies().data());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Draw200Sprites)->Arg(0)->Arg(1);

void BM_DrawFullScreenTilemap(benchmark::State& state) {
    FrameBuffer fb(256, 320, benchPalette());
    const auto set = benchTileset();
    Tilemap map(set, 32, 40);
    // 32 x 40 cells of 8 pixels cover the 256 x 320 frame exactly.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 32; ++x) map.set(x, y, 1 + (x + y) % 16, x % 2 == 1, y % 2 == 1, (x + y) % 3 == 0);
    // The fractional 3.5 scroll exercises the unaligned path.
    map.scrollX = state.range(0) != 0 ? 3.5 : 0;
    map.scrollY = state.range(0) != 0 ? -7 : 0;
    for (auto _ : state) {
        map.render(fb);
        benchmark::DoNotOptimize(fb.indecies().data());
    }
    // Counted in pixels rather than tiles.
    state.SetItemsProcessed(state.iterations() * 256 * 320);
}
BENCHMARK(BM_DrawFullScreenTilemap)->Arg(0)->Arg(1);

void BM_PaintCircles(benchmark::State& state) {
    FrameBuffer fb(256, 320, benchPalette());
    std::vector<benchlimits::Circle> circles;
    for (int i = 0; i < 100; ++i) circles.push_back({(i * 37) % 256, (i * 53) % 320, 10, 9, 9});
    // A target of 0 leaves out the target counters, so only the memset limit of the covered bytes
    // is printed.
    benchlimits::measure(state, 0, benchlimits::coveredPixels(256, 320, circles), false, [&] {
        benchlimits::paint(fb, circles);
        benchmark::DoNotOptimize(fb.indecies().data());
    });
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PaintCircles);

} // namespace
