// Presenting one frame of the back end's frame buffer in a real window (an X server such as Xvfb), for each way
// of drawing into it that the SDL driver can be told to take. Wall time and the process's CPU time (a software
// OpenGL rasteriser works on threads of its own). Skipped when no X server answers.
#include "qub/platforms/openfl/FrameBuffer.hpp"
#include "stage/Application.hpp"
#include "stage/Bitmap.hpp"
#include "stage/SdlDriver.hpp"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The values of QUB_RENDERER that the driver takes; "default" leaves the choice to the driver.
const char* const RENDERERS[] = {"default", "gpu", "software", "surface"};

void BM_PresentX11(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("skipped: no X server (DISPLAY is not set)");
        return;
    }
    const char* renderer = RENDERERS[state.range(2)];
    if (std::string(renderer) == "default") {
        unsetenv("QUB_RENDERER");
    } else {
        setenv("QUB_RENDERER", renderer, 1);
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto d = std::make_unique<stage::SdlDriver>();
    stage::SdlDriver* driver = d.get();
    stage::Application app(std::move(d));
    stage::WindowAttributes a;
    a.title = "QUB present bench";
    a.width = static_cast<int>(state.range(0));
    a.height = static_cast<int>(state.range(1));
    a.resizable = false;
    a.context.background = 0x1A1C2C;
    // The attribute the game's settings would give for a software picture.
    a.context.hardware = std::string(renderer) != "software";
    try {
        app.createWindow(a);
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("skipped: ") + e.what()).c_str());
        unsetenv("SDL_VIDEODRIVER");
        return;
    }
    stage::Stage& s = *app.window()->stage();
    std::vector<std::uint32_t> colors(32);
    for (std::uint32_t i = 0; i < colors.size(); ++i) colors[i] = i * 0x070B0D;
    qub::platforms::openfl::FrameBuffer fb(256, 320, qub::Palette(colors));
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 256; ++x) fb.setIndex(x, y, (x * 7 + y * 3) & 31);
    }
    auto bmp = std::make_shared<stage::Bitmap>(fb.bitmapData);
    const double scale = std::min(s.stageWidth() / 256.0, s.stageHeight() / 320.0);
    bmp->setWidth(256 * scale);
    bmp->setHeight(320 * scale);
    bmp->x = (s.stageWidth() - bmp->width()) / 2;
    bmp->y = (s.stageHeight() - bmp->height()) / 2;
    s.addChild(bmp);
    // Let the window appear and the first full paint happen before timing.
    for (int i = 0; i < 5; ++i) {
        driver->pumpEvents(s, 0);
        driver->present(s);
    }
    int frame = 0;
    for (auto _ : state) {
        // A frame that changed, as every frame of the game does.
        fb.setIndex(frame % 256, 0, frame & 31);
        ++frame;
        driver->present(s);
    }
    SDL_RendererInfo info{};
    if (driver->renderer() != nullptr) SDL_GetRendererInfo(driver->renderer(), &info);
    state.SetLabel(std::string(renderer) + " -> " + (info.name ? info.name : "window surface"));
    unsetenv("QUB_RENDERER");
    unsetenv("SDL_VIDEODRIVER");
}
BENCHMARK(BM_PresentX11)
    ->ArgsProduct({{800}, {600}, {0, 1, 2, 3}})
    ->ArgsProduct({{1920}, {1080}, {0, 1, 2, 3}})
    ->ArgNames({"w", "h", "renderer"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace
