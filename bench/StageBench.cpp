// The cost of the platform layer per frame: presenting the frame buffer's bitmap through SDL (software renderer on
// SDL's dummy video driver, so it runs without a display) and mixing sixteen sounds.
#include "stage/Application.hpp"
#include "stage/Bitmap.hpp"
#include "stage/SdlDriver.hpp"
#include "stage/Sound.hpp"
#include "stage/SoundMixer.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// The dummy drivers must be in the environment before the driver and window exist, so that SDL
// starts without a display or sound device.
void BM_StagePresent(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto d = std::make_unique<stage::SdlDriver>();
    stage::SdlDriver* driver = d.get();
    stage::Application app(std::move(d));
    stage::WindowAttributes a;
    a.width = static_cast<int>(state.range(0));
    a.height = static_cast<int>(state.range(1));
    a.context.background = 0x1A1C2C;
    try {
        // If the window cannot be created, this benchmark is skipped and the rest of the run goes
        // on.
        app.createWindow(a);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    stage::Stage& s = *app.window()->stage();
    auto data = std::make_shared<stage::BitmapData>(256, 320, false, 0);
    for (int y = 0; y < 320; ++y) {
        // OR-ing in 0xFF000000 keeps every pixel opaque. The largest pattern value is 255 × 977 +
        // 319 × 131 = 290 924, which stays below the alpha byte.
        for (int x = 0; x < 256; ++x) data->setPixel32(x, y, 0xFF000000u | std::uint32_t(x * 977 + y * 131));
    }
    auto bmp = std::make_shared<stage::Bitmap>(data);
    // The bitmap fits the window without distortion. At 800 × 600 the scale is min(3.125, 1.875) =
    // 1.875, giving 480 × 600 at x = 160. At 1920 × 1080 it is 3.375, giving 864 × 1080 at x =
    // 528. Only x is centred here.
    const double scale = std::min(a.width / 256.0, a.height / 320.0);
    bmp->setWidth(256 * scale);
    bmp->setHeight(320 * scale);
    bmp->x = (a.width - bmp->width()) / 2;
    s.addChild(bmp);
    for (auto _ : state) {
        // A write each iteration, so every present shows a bitmap that has changed.
        data->setPixel32(0, 0, std::uint32_t(state.iterations()));
        driver->present(s);
    }
    // Other benchmarks in the same process would otherwise inherit the dummy video driver. The
    // audio variable stays set.
    unsetenv("SDL_VIDEODRIVER");
}
BENCHMARK(BM_StagePresent)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// Sixteen two-second sounds. The odd-numbered eight are stereo, and the six with i divisible by 3
// run at 22 050 Hz while the rest run at 44 100 Hz.
void BM_StageMixSixteenSounds(benchmark::State& state) {
    std::vector<std::shared_ptr<stage::Sound>> sounds;
    for (int i = 0; i < 16; ++i) {
        const bool stereo = i % 2 == 1;
        const double rate = i % 3 == 0 ? 22050 : 44100;
        const std::uint32_t frames = static_cast<std::uint32_t>(rate) * 2;
        // 16-bit samples take 2 bytes per frame in mono and 4 in stereo. A 44 100 Hz stereo sound
        // therefore needs 88 200 × 4 = 352 800 bytes.
        std::vector<std::uint8_t> bytes(frames * (stereo ? 4 : 2));
        for (std::size_t j = 0; j < bytes.size(); ++j) bytes[j] = static_cast<std::uint8_t>(j * 37 + i);
        auto s = std::make_shared<stage::Sound>();
        s->loadPCMFromByteArray(bytes, frames, "short", stereo, rate);
        sounds.push_back(s);
    }
    stage::SoundMixer mixer;
    std::vector<std::shared_ptr<stage::SoundChannel>> channels;
    for (const auto& s : sounds) {
        // Each channel plays at its sound's own rate, so the mixer has to resample those at 22 050
        // and 44 100 Hz alike.
        channels.push_back(std::make_shared<stage::SoundChannel>(s, s->rate(), 0.0));
        mixer.add(channels.back());
    }
    std::vector<std::int16_t> out(800 * 2); // one frame at 60 per second, 48000 Hz stereo
    for (auto _ : state) {
        for (const auto& ch : channels) {
            // Any channel past half of its sound is rewound, so all sixteen keep playing for the
            // whole run and every mix really sums sixteen sources.
            if (ch->frame() > ch->sound().frames() / 2) ch->setFrame(0);
        }
        // Each call fills the 800 stereo frames of one game frame at 48 000 Hz, since 48 000 / 60
        // = 800.
        mixer.mix(out, 48000);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_StageMixSixteenSounds)->Unit(benchmark::kMicrosecond);

} // namespace
