// What drawing figures are printed beside: the best time of a memset or memcpy of the same bytes in the same run,
// and the bytes a set of painted circles covers.
#pragma once

#include "qub/display/FrameBuffer.hpp"
#include "qub/graphics/Painter.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

namespace benchlimits {

using Clock = std::chrono::steady_clock;

// The best time of a memset (or memcpy) of `bytes` bytes, in nanoseconds.
inline double memoryLimitNs(std::size_t bytes, bool copy) {
    std::vector<std::uint8_t> a(bytes, 1);
    std::vector<std::uint8_t> b(bytes, 2);
    double best = 1e18;
    for (int batch = 0; batch < 7; ++batch) {
        const auto t0 = Clock::now();
        constexpr int REPS = 200;
        for (int i = 0; i < REPS; ++i) {
            if (copy) {
                std::memcpy(a.data(), b.data(), bytes);
            } else {
                std::memset(a.data(), i & 0xFF, bytes);
            }
            benchmark::ClobberMemory();
        }
        best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / REPS);
    }
    benchmark::DoNotOptimize(a.data());
    return best;
}

// Runs `frame` once per iteration and prints the time per frame beside the target and the memory limit.
template <class F> void measure(benchmark::State& state, double targetUs, std::size_t limitBytes, bool copy, F frame) {
    const double limitNs = memoryLimitNs(limitBytes, copy);
    const auto t0 = Clock::now();
    for (auto _ : state) frame();
    const double ns =
        std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / static_cast<double>(state.iterations());
    state.counters["us"] = ns / 1000.0;
    if (targetUs > 0) {
        state.counters["target_us"] = targetUs;
        state.counters["x_target"] = ns / 1000.0 / targetUs;
    }
    state.counters["limit_us"] = limitNs / 1000.0;
    state.counters["x_limit"] = ns / limitNs;
    state.SetLabel(copy ? "limit: memcpy of the same bytes" : "limit: memset of the same bytes");
}

struct Circle {
    int x, y, r, color;
    std::optional<int> fill;
};

inline void paint(qub::display::FrameBuffer& fb, const std::vector<Circle>& circles) {
    for (const Circle& c : circles) qub::graphics::Painter::circle(fb, c.x, c.y, c.r, c.color, c.fill);
}

// The pixels that the circles cover, each counted once per circle that covers it.
inline std::size_t coveredPixels(int w, int h, const std::vector<Circle>& circles) {
    qub::display::FrameBuffer fb(w, h, qub::Palette());
    std::size_t covered = 0;
    for (const Circle& c : circles) {
        fb.clear(0);
        qub::graphics::Painter::circle(fb, c.x, c.y, c.r, 1, c.fill ? std::optional<int>(1) : std::nullopt);
        covered += static_cast<std::size_t>(std::count(fb.indecies().begin(), fb.indecies().end(), 1));
    }
    return covered;
}

} // namespace benchlimits
