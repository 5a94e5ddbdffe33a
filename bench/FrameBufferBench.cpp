// The frame buffer's per-pixel path over a whole frame, as a platform sees it, and the clear of its plane.
#include "qub/Color.hpp"
#include "qub/display/FrameBuffer.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const qub::Palette PALETTE({0x000000, 0x1A1C2C, 0x5D275D, 0xB13E53, 0xEF7D57, 0xFFCD75, 0xA7F070, 0x38B764, 0x257179,
                            0x29366F, 0x3B5DC9, 0x41A6F6, 0x73EFF7, 0xF4F4F4, 0x94B0C2, 0x566C86, 0x333C57});

// Writes each pixel into an ARGB bitmap, as the platform's frame buffer does.
class BitmapFrameBuffer : public qub::display::FrameBuffer {
  public:
    BitmapFrameBuffer() : FrameBuffer(256, 320, PALETTE), pixels(256 * 320) {}
    void setPixel(int x, int y, std::uint32_t color) override {
        pixels[static_cast<std::size_t>(y) * 256 + static_cast<std::size_t>(x)] =
            qub::Color::format(color, qub::PixelFormat::ARGB);
    }
    std::vector<std::uint32_t> pixels;
};

void fill(benchmark::State& state, qub::display::FrameBuffer& fb) {
    int frame = 0;
    for (auto _ : state) {
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 256; ++x) fb.setIndex(x, y, (x + y + frame) & 15);
        ++frame;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 256 * 320);
}

void BM_SetIndexFrame(benchmark::State& state) {
    BitmapFrameBuffer fb;
    fill(state, fb);
    benchmark::DoNotOptimize(fb.pixels.data());
}
BENCHMARK(BM_SetIndexFrame);

void BM_SetIndexFrameWrapScrolled(benchmark::State& state) {
    BitmapFrameBuffer fb;
    fb.wrap = true;
    fb.scrollX = -3;
    fb.scrollY = 5;
    fill(state, fb);
    benchmark::DoNotOptimize(fb.pixels.data());
}
BENCHMARK(BM_SetIndexFrameWrapScrolled);

// Every point off the frame: the cost of a dropped pixel.
void BM_SetIndexDropped(benchmark::State& state) {
    BitmapFrameBuffer fb;
    fb.scrollX = 1000;
    fill(state, fb);
}
BENCHMARK(BM_SetIndexDropped);

void BM_Clear(benchmark::State& state) {
    qub::display::FrameBuffer fb(256, 320, PALETTE);
    int index = 0;
    for (auto _ : state) {
        fb.clear(++index & 15);
        benchmark::DoNotOptimize(fb.indecies().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 256 * 320);
}
BENCHMARK(BM_Clear);

} // namespace
