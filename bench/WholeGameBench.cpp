// A whole scripted game of 10 minutes on the headless stage, stepped as fast as possible: frames per second of
// wall time against the 60 the game needs, and the peak resident memory of the process.
#include "support/GameDriver.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

double peakResidentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

// Into a game, four lasers bought and placed once the start money is there; a new game whenever one ends.
void play(qubtest::GameDriver& d, int frames) {
    int inGame = 0;
    for (int f = 0; f < frames; ++f) {
        const std::string scene = d.sceneName();
        if (scene == "MainMenu" || scene == "GameOver") {
            if (f % 30 == 0) d.key(13);
            inGame = 0;
        } else if (scene == "Game" && ++inGame == 700) {
            for (const auto& [x, y] : {std::pair{148, 160}, {128, 180}, {108, 160}, {128, 140}}) {
                d.click(128, 300);
                d.frame();
                d.pointTo(x, y);
                d.frame();
                d.click(x, y);
                f += 2;
            }
        }
        d.frame();
    }
}

void BM_WholeGameTenMinutes(benchmark::State& state) {
    constexpr int FRAMES = 10 * 60 * 60;
    double seconds = 0;
    for (auto _ : state) {
        qubtest::GameDriver d(1);
        const auto start = std::chrono::steady_clock::now();
        play(d, FRAMES);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double fps = FRAMES * static_cast<double>(state.iterations()) / seconds;
    state.counters["frames_per_s"] = fps;
    // How many times faster than the game's own 60 frames a second.
    state.counters["x_realtime"] = fps / 60;
    state.counters["peak_resident_MB"] = peakResidentMB();
}
BENCHMARK(BM_WholeGameTenMinutes)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
