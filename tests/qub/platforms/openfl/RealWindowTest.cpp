// The game's window for real: the SDL driver on an X or Wayland display, the engine booted on the back end.
// Skipped without such a display. The input case also needs someone to type and click into the window, so it runs
// only when QUB_WINDOW_TEST_INPUT is set: tools/windowtest/run.sh starts Xvfb and sends the input with xdotool.
#include "qub/Config.hpp"
#include "qub/QUB.hpp"
#include "qub/Scene.hpp"
#include "qub/input/Keyboard.hpp"
#include "qub/input/Mouse.hpp"
#include "qub/platforms/openfl/OpenFLPlatform.hpp"
#include "qub/rom/Rom.hpp"
#include "stage/Application.hpp"
#include "stage/SdlDriver.hpp"
#include "stage/Sprite.hpp"
#include "support/PlainScene.hpp"
#include "support/TestRom.hpp"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace qub::platforms::openfl {
namespace {

constexpr std::uint32_t BACKGROUND = 0x1A1C2C;
constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREEN = 0x00FF00;

class RealWindowTest : public testing::Test {
  protected:
    void SetUp() override { open(); }
    void open() {
        // Only a real window system counts: without one SDL would fall back to its offscreen driver.
        if (std::getenv("DISPLAY") != nullptr) {
            setenv("SDL_VIDEODRIVER", "x11", 1);
        } else if (std::getenv("WAYLAND_DISPLAY") != nullptr) {
            setenv("SDL_VIDEODRIVER", "wayland", 1);
        } else {
            GTEST_SKIP() << "skipped: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        }
        if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto d = std::make_unique<stage::SdlDriver>();
        driver = d.get();
        app = std::make_unique<stage::Application>(std::move(d));
        stage::WindowAttributes a;
        a.title = "QUB window test";
        a.context.background = BACKGROUND;
        try {
            app->createWindow(a);
        } catch (const Error& e) {
            GTEST_SKIP() << "skipped: no display (" << e.what() << ")";
        }
        const std::string video = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (video != "x11" && video != "wayland") {
            GTEST_SKIP() << "skipped: no display (SDL video driver \"" << video << "\")";
        }
        auto document = std::make_shared<stage::Sprite>();
        app->window()->stage()->addChild(document);
        platform = std::make_shared<OpenFLPlatform>(document, true);
        Config config;
        config.resolution = Resolution::PIXELS(256, 320);
        config.rom = qubtest::romOfColors({0x000000, RED, GREEN});
        config.mainScene = sceneClass<qubtest::PlainScene>();
        engine = QUB::boot(platform, std::move(config));
        // Every frame ends with single-pixel stripes, so that any smoothing would show as mixed colours.
        engine->renderHooks.after.push_back([](QUB&, display::FrameBuffer& fb) {
            for (int y = 0; y < fb.frameHeight(); ++y) {
                for (int x = 0; x < fb.frameWidth(); ++x) fb.setIndex(x, y, 1 + (x + y) % 2);
            }
        });
    }
    void TearDown() override {
        close();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("QUB_RENDERER");
    }
    void close() {
        engine.reset();
        platform.reset();
        app.reset();
    }

    stage::SdlDriver* driver = nullptr;
    std::unique_ptr<stage::Application> app;
    std::shared_ptr<OpenFLPlatform> platform;
    std::unique_ptr<QUB> engine;
};

TEST_F(RealWindowTest, PresentsTheFrameInHardBlocksOnTheLetterbox) {
    ASSERT_EQ(app->window()->stage()->stageWidth(), 800);
    ASSERT_EQ(app->window()->stage()->stageHeight(), 600);
    app->stepFrames(2);
    driver->captureNextPresent();
    app->stepFrames(1);
    const auto& px = driver->capturedPixels();
    ASSERT_EQ(px.size(), 800u * 600u);
    auto at = [&](int x, int y) { return px[std::size_t(y) * 800 + std::size_t(x)] & 0xFFFFFF; };
    for (int y = 0; y < 600; y += 3) {
        for (int x = 0; x < 800; ++x) {
            if (x < 160 || x >= 640) {
                ASSERT_EQ(at(x, y), BACKGROUND) << x << "," << y;
            } else {
                ASSERT_TRUE(at(x, y) == RED || at(x, y) == GREEN) << "blended pixel at " << x << "," << y;
            }
        }
    }
    for (int sy = 0; sy < 320; sy += 3) {
        for (int sx = 0; sx < 256; ++sx) {
            const int wx = 160 + int((sx + 0.5) * 1.875);
            const int wy = int((sy + 0.5) * 1.875);
            ASSERT_EQ(at(wx, wy), (sx + sy) % 2 == 0 ? RED : GREEN) << sx << "," << sy;
        }
    }
}

// The same frame read back from the window through each way of presenting that the driver can be told to take,
// against the GPU renderer (here OpenGL as the X server offers it, which is what every window used before the
// choice existed). Our own scaler shows the same pixels, but where a window pixel's centre falls exactly on the
// edge between two frame pixels: the GPU breaks that tie by the rounding of its interpolation, so either
// neighbour may show there. SDL's software renderer rounds its stretch its own way: it may show a neighbour's
// colour on the edge of a block, nothing else.
TEST_F(RealWindowTest, EveryWayOfPresentingShowsTheSameFrame) {
    // 800 x 600 shows the 256 x 320 frame at 1.875 from x 160: window position p samples (p + 0.5 - start) / 1.875.
    const auto onTie = [](std::size_t p, double start) {
        const double u = (double(p) + 0.5 - start) / 1.875;
        return u == std::floor(u);
    };
    std::vector<std::uint32_t> gpu;
    for (const char* name : {"gpu", "surface", "software"}) {
        close();
        setenv("QUB_RENDERER", name, 1);
        open();
        if (IsSkipped()) return;
        ASSERT_STREQ(stage::SdlDriver::nameOf(driver->presenter()), name);
        app->stepFrames(2);
        driver->captureNextPresent();
        app->stepFrames(1);
        const auto& px = driver->capturedPixels();
        ASSERT_EQ(px.size(), 800u * 600u) << name;
        std::vector<std::uint32_t> rgb(px.size());
        for (std::size_t i = 0; i < px.size(); ++i) rgb[i] = px[i] & 0xFFFFFF;
        if (gpu.empty()) {
            gpu = rgb;
            continue;
        }
        std::size_t offTie = 0;
        std::size_t notNeighbour = 0;
        for (std::size_t i = 0; i < rgb.size(); ++i) {
            if (rgb[i] == gpu[i]) continue;
            const std::size_t x = i % 800;
            const std::size_t y = i / 800;
            const bool neighbour = (x > 0 && rgb[i] == gpu[i - 1]) || (x < 799 && rgb[i] == gpu[i + 1]) ||
                                   (y > 0 && rgb[i] == gpu[i - 800]) || (y < 599 && rgb[i] == gpu[i + 800]);
            notNeighbour += neighbour ? 0 : 1;
            offTie += onTie(x, 160) || onTie(y, 0) ? 0 : 1;
        }
        EXPECT_EQ(notNeighbour, 0u) << name << " shows " << notNeighbour << " pixels that are no neighbour's";
        if (std::string(name) == "surface") {
            EXPECT_EQ(offTie, 0u) << name << " differs off the ties";
        }
    }
}

// The window killed by the window system, as xkill does: the connection it was made on is closed under the running
// program, which ends at once with one line and status 255, and no reply awaited from the dead connection.
TEST_F(RealWindowTest, AWindowKilledByTheWindowSystemEndsTheProcessWithOneLine) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(driver->window(), &info) || info.subsystem != SDL_SYSWM_X11) {
        GTEST_SKIP() << "skipped: the window is not on X11";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Display* other = XOpenDisplay(nullptr);
            if (other == nullptr) std::exit(2);
            XKillClient(other, info.info.x11.window);
            XSync(other, False);
            for (int frame = 0; frame < 600; ++frame) app->stepFrames(1);
            std::fputs("still running\n", stderr);
            std::exit(1);
        },
        testing::ExitedWithCode(255), "\nError: lost the connection to the display [^\n]+\n$");
}

TEST_F(RealWindowTest, KeyAndClickReachTheEngine) {
    if (std::getenv("QUB_WINDOW_TEST_INPUT") == nullptr) {
        GTEST_SKIP() << "skipped: needs input sent to the window (tools/windowtest/run.sh)";
    }
    std::vector<input::KeyboardEvent> keys;
    std::vector<input::MouseEvent> clicks;
    engine->keyboard->listen([&](const input::KeyboardEvent& e) { keys.push_back(e); });
    engine->mouse->listen([&](const input::MouseEvent& e) { clicks.push_back(e); });
    std::fprintf(stderr, "window test: ready for input\n");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && (keys.size() < 3 || clicks.size() < 2)) {
        app->stepFrames(1);
    }
    using K = input::KeyboardEvent;
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(keys[0], K::KEY_DOWN(192));
    EXPECT_EQ(keys[1], K::KEY_PRESS(96));
    EXPECT_EQ(keys[2], K::KEY_UP(192));
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0], input::MouseEvent::DOWN(input::MouseButton::LEFT, 256, 160));
    EXPECT_EQ(clicks[1], input::MouseEvent::UP(input::MouseButton::LEFT, 256, 160));
    EXPECT_EQ(engine->mouse->x, 0) << "a move to (640, 300) wraps x 256 to 0";
    EXPECT_EQ(engine->mouse->y, 160);
}

} // namespace
} // namespace qub::platforms::openfl
