// A full-screen text map of the built-in font: printing a screenful of words, and drawing it.
#include "qub/data/KernalFontData.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/features/fonts/KernalFont.hpp"
#include "qub/text/Textmap.hpp"
#include "qub/tiles/Tileset.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Fills the 32 × 40 map with a line of the built-in font on every row. Both benchmarks build it
// the same way.
std::shared_ptr<qub::text::Textmap> fullMap() {
    auto set = std::make_shared<qub::tiles::Tileset>(8, 16, 6);
    set->fromBytes(qub::data::KernalFontData::DATA, qub::data::KernalFontData::WIDTH,
                   qub::data::KernalFontData::HEIGHT);
    // 32 x 40 cells: a 256 x 320 frame buffer of 8-pixel glyphs.
    auto map = std::make_shared<qub::text::Textmap>(set, 32, 40, qub::features::fonts::KernalFont::CHARACTERS);
    // Each row gets the same 54-character line, which is longer than the 32 columns of a row.
    for (int y = 0; y < 40; ++y) map->textAt(0, y, u"THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789");
    return map;
}

void BM_TextmapRenderFull(benchmark::State& state) {
    const auto map = fullMap();
    std::vector<std::uint32_t> colors;
    // Seventeen colours, from black up in steps of 0x0F0F0F.
    for (std::uint32_t i = 0; i < 17; ++i) colors.push_back(i * 0x0F0F0F);
    qub::display::FrameBuffer fb(256, 320, qub::Palette(colors));
    for (auto _ : state) {
        map->render(fb);
        benchmark::DoNotOptimize(fb.indecies().data());
    }
    // Items count the 256 × 320 = 81 920 frame-buffer pixels per render, so the reported rate is
    // in pixels per second.
    state.SetItemsProcessed(state.iterations() * 256 * 320);
}
BENCHMARK(BM_TextmapRenderFull);

void BM_TextmapPrintScreen(benchmark::State& state) {
    const auto map = fullMap();
    const std::u16string words = u"the quick brown fox jumps over the lazy dog ";
    std::u16string screen;
    while (screen.size() < 32 * 40) screen += words;
    for (auto _ : state) {
        // Clearing first means every print starts from the same empty map and cursor.
        map->clear();
        map->print(screen);
        benchmark::DoNotOptimize(map->cursor);
    }
}
BENCHMARK(BM_TextmapPrintScreen);

} // namespace
