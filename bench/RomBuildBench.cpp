// Building the whole ROM image from assets/, as the build does on every asset change.
#include "qub/rom/tools/RomBuilder.hpp"

#include <benchmark/benchmark.h>

static void BM_BuildRomFromAssets(benchmark::State& state) {
    for (auto _ : state) {
        auto rom = qub::rom::tools::buildRom(std::string(QUB_SOURCE_DIR) + "/assets");
        benchmark::DoNotOptimize(rom.compressed.data());
    }
}
BENCHMARK(BM_BuildRomFromAssets)->Unit(benchmark::kMillisecond);
