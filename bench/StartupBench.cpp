// The program's start: the compiled-in ROM text to bytes and to a ROM, main to the splash's first frame on the
// headless driver, and a real process from its start to the first frame it presents. Each against the frame
// budget of 16.7 ms.
#include "ApplicationMain.hpp"
#include "GameConfig.hpp"
#include "qub/rom/Rom.hpp"
#include "stage/HeadlessDriver.hpp"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double FRAME_BUDGET_S = 1.0 / 60;

void budget(benchmark::State& state) {
    state.counters["frame_budgets"] =
        benchmark::Counter(FRAME_BUDGET_S, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RomTextToBytes(benchmark::State& state) {
    const std::string text = shippedRomText();
    for (auto _ : state) benchmark::DoNotOptimize(decodeRomText(text));
    state.counters["hex_digits"] = static_cast<double>(text.size());
    budget(state);
}
BENCHMARK(BM_RomTextToBytes)->Unit(benchmark::kMillisecond);

// Hex text to bytes, inflate, chunks: the ROM as the start-up reads it.
void BM_RomTextToRom(benchmark::State& state) {
    const std::string text = shippedRomText();
    for (auto _ : state) benchmark::DoNotOptimize(readRomText(text));
    budget(state);
}
BENCHMARK(BM_RomTextToRom)->Unit(benchmark::kMillisecond);

// From main's first step (the application) to the splash's first frame presented, the ROM decoded on the way.
void BM_MainToSplashFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        ApplicationMain::Host host;
        host.driver = std::make_unique<stage::HeadlessDriver>();
        ApplicationMain::Running running = ApplicationMain::build(nullptr, std::move(host));
        running.application->runFrame();
        state.PauseTiming();
        running = {};
        state.ResumeTiming();
    }
    budget(state);
}
BENCHMARK(BM_MainToSplashFirstFrame)->Unit(benchmark::kMillisecond);

// The real program as a process, from just before it is spawned to the moment it has presented its first frame
// (it reports that on the shared steady clock and ends). Without a display SDL's offscreen driver stands in.
void BM_ProcessStartToFirstPresentedFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
    state.SetLabel(std::string("video ") + (std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "x11"));
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char program[] = QUB_FIRSTFRAME;
        char hidden[] = "--window-hidden=true";
        char* argv[] = {program, hidden, nullptr};
        pid_t pid = 0;
        const auto start = std::chrono::steady_clock::now().time_since_epoch();
        const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string reply;
        char buffer[64];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
            reply.append(buffer, static_cast<std::size_t>(n));
        close(out[0]);
        int status = 0;
        if (spawned == 0) waitpid(pid, &status, 0);
        if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty()) {
            state.SkipWithError("the program did not present a frame");
            return;
        }
        const long long presented = std::stoll(reply);
        const long long began = std::chrono::duration_cast<std::chrono::nanoseconds>(start).count();
        state.SetIterationTime(static_cast<double>(presented - began) / 1e9);
    }
    budget(state);
}
BENCHMARK(BM_ProcessStartToFirstPresentedFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
