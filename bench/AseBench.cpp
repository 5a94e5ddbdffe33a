// Reading and writing a 256 x 256 indexed Aseprite file of 8 frames, and painting a cel.
#include "ase/Ase.hpp"

#include <benchmark/benchmark.h>

namespace {

std::shared_ptr<ase::Ase> makeDocument() {
    auto doc = ase::Ase::create(256, 256, 8);
    doc->addLayer("art");
    for (int f = 0; f < 8; ++f) {
        auto& frame = f == 0 ? *doc->firstFrame() : *doc->addFrame();
        std::vector<std::uint8_t> pixels(256 * 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                pixels[static_cast<std::size_t>(y * 256 + x)] = static_cast<std::uint8_t>((x / 8 + y / 8 + f) % 32);
        frame.createCel(0, 256, 256)->setPixelData(std::move(pixels));
    }
    return doc;
}

void BM_AseWrite(benchmark::State& state) {
    const auto doc = makeDocument();
    for (auto _ : state) benchmark::DoNotOptimize(doc->toBytes());
}
BENCHMARK(BM_AseWrite);

void BM_AseRead(benchmark::State& state) {
    const auto bytes = makeDocument()->toBytes();
    for (auto _ : state) benchmark::DoNotOptimize(ase::Ase::fromBytes(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_AseRead);

// Painting every pixel of a cel and writing it: the stream is made once, not per pixel.
void BM_AsePaintAndWrite(benchmark::State& state) {
    auto doc = ase::Ase::create(256, 256, 8);
    doc->addLayer();
    auto cel = doc->firstFrame()->createCel(0, 256, 256);
    int k = 0;
    for (auto _ : state) {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) cel->setPixel(x, y, (x + y + k) & 31);
        ++k;
        benchmark::DoNotOptimize(doc->toBytes());
    }
}
BENCHMARK(BM_AsePaintAndWrite);

} // namespace
