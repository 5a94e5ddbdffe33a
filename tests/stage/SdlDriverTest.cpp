// The SDL driver on SDL's offscreen "dummy" video driver with its software renderer: the picture that reaches the
// renderer, input pushed through SDL's own queue, and the queued audio device. Skipped where SDL cannot start.
#include "stage/SdlDriver.hpp"

#include "stage/Application.hpp"
#include "stage/Bitmap.hpp"
#include "stage/Sound.hpp"
#include "stage/Stage.hpp"
#include "support/Environment.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace stage {
namespace {

class SdlDriverTest : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        open();
    }
    void open() {
        auto d = std::make_unique<SdlDriver>();
        driver = d.get();
        app = std::make_unique<Application>(std::move(d));
        WindowAttributes a;
        a.title = "test";
        a.context.background = 0x1A1C2C;
        try {
            app->createWindow(a);
        } catch (const qub::Error& e) {
            GTEST_SKIP() << "no SDL video: " << e.what();
        }
    }
    void TearDown() override {
        close();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    void close() {
        app.reset();
        driver = nullptr;
    }
    Stage& stage() { return *app->window()->stage(); }

    SdlDriver* driver = nullptr;
    std::unique_ptr<Application> app;
};

TEST_F(SdlDriverTest, PresentsTheBitmapScaledWithHardEdgesOnTheBackground) {
    ASSERT_EQ(stage().stageWidth(), 800);
    ASSERT_EQ(stage().stageHeight(), 600);
    auto data = std::make_shared<BitmapData>(256, 320, false, 0);
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 256; ++x) data->setPixel32(x, y, 0xFF000000u | std::uint32_t(x << 16) | std::uint32_t(y));
    }
    auto bmp = std::make_shared<Bitmap>(data);
    bmp->setWidth(480);
    bmp->setHeight(600);
    bmp->x = 160;
    stage().addChild(bmp);
    driver->captureNextPresent();
    driver->present(stage());
    const auto& px = driver->capturedPixels();
    ASSERT_EQ(px.size(), 800u * 600u);
    auto at = [&](int x, int y) { return px[std::size_t(y) * 800 + std::size_t(x)] | 0xFF000000u; };
    EXPECT_EQ(at(0, 0), 0xFF1A1C2Cu);
    EXPECT_EQ(at(159, 599), 0xFF1A1C2Cu);
    EXPECT_EQ(at(640, 300), 0xFF1A1C2Cu);
    EXPECT_EQ(at(799, 0), 0xFF1A1C2Cu);
    // Inside each 1.875-pixel block the source pixel shows unblended.
    for (int sy = 0; sy < 320; sy += 7) {
        for (int sx = 0; sx < 256; sx += 5) {
            const int wx = 160 + int((sx + 0.5) * 1.875);
            const int wy = int((sy + 0.5) * 1.875);
            ASSERT_EQ(at(wx, wy), 0xFF000000u | std::uint32_t(sx << 16) | std::uint32_t(sy)) << sx << "," << sy;
        }
    }
}

TEST_F(SdlDriverTest, InputArrivesAsStageEventsInDrawablePixels) {
    std::vector<std::string> log;
    for (const char* t : {Event::KEY_DOWN, Event::KEY_UP, Event::MOUSE_MOVE, Event::MOUSE_DOWN, Event::MOUSE_UP,
                          Event::RIGHT_MOUSE_DOWN, Event::RESIZE}) {
        stage().addEventListener(t, [&log](const Event& e) {
            log.push_back(e.type + " " + std::to_string(e.keyCode) + " " + std::to_string(e.charCode) + " " +
                          std::to_string(int(e.stageX)) + " " + std::to_string(int(e.stageY)));
        });
    }
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_GRAVE;
    e.key.keysym.sym = SDLK_BACKQUOTE;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640;
    e.button.y = 300;
    SDL_PushEvent(&e);
    e.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 159;
    e.motion.y = 10;
    SDL_PushEvent(&e);
    EXPECT_TRUE(driver->pumpEvents(stage(), 0));
    EXPECT_EQ(log, (std::vector<std::string>{"keyDown 192 96 0 0", "mouseDown 0 0 640 300",
                                             "rightMouseDown 0 0 640 300", "mouseMove 0 0 159 10"}));
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(driver->pumpEvents(stage(), 0));
}

// Where no display answers, SDL would fall back to a video driver that shows nothing; the driver takes one only
// when SDL_VIDEODRIVER names it, and otherwise reports the displays it could not reach.
TEST(SdlDriverStartTest, ADriverThatShowsNothingIsTakenOnlyWhenNamed) {
    struct Case {
        std::optional<std::string> videoDriver;
        std::optional<std::string> display;
        // The end of the error when the window does not open; nothing when it must open on the named driver.
        std::optional<std::string> reason;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, " not available (DISPLAY is not set, WAYLAND_DISPLAY is not set)"},
        {std::nullopt, ":4093", " not available (DISPLAY=:4093, WAYLAND_DISPLAY is not set)"},
        {"x11", std::nullopt, "x11 not available (DISPLAY is not set, WAYLAND_DISPLAY is not set)"},
        // (Not "offscreen": its EGL leaves allocations behind that the sanitizer build would report.)
        {"dummy", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const qubtest::ScopedEnvironment environment({{"SDL_VIDEODRIVER", c.videoDriver},
                                                      {"SDL_AUDIODRIVER", "dummy"},
                                                      {"DISPLAY", c.display},
                                                      {"WAYLAND_DISPLAY", std::nullopt}});
        const std::string what = c.videoDriver.value_or("no driver") + ", DISPLAY " + c.display.value_or("unset");
        Application app(std::make_unique<SdlDriver>());
        const std::string error = qubtest::errorOf([&] { app.createWindow(WindowAttributes{}); });
        const char* video = SDL_GetCurrentVideoDriver();
        const std::string opened = video != nullptr && app.window() != nullptr ? video : "";
        if (!c.reason) {
            EXPECT_EQ(error, "") << what;
            EXPECT_EQ(opened, *c.videoDriver) << what;
        } else if (!error.empty()) {
            EXPECT_EQ(error.rfind("Cannot open a window: ", 0), 0u) << what << ": " << error;
            EXPECT_TRUE(error.ends_with(*c.reason)) << what << ": " << error;
            EXPECT_EQ(error.find("offscreen"), std::string::npos) << error;
            EXPECT_EQ(error.find("dummy"), std::string::npos) << error;
        } else {
            // A display reached some other way (the console's KMS): anything but a driver that shows nothing.
            EXPECT_NE(opened, "offscreen") << what;
            EXPECT_NE(opened, "dummy") << what;
        }
    }
}

// Read by an exit handler in the child process, which runs after the driver's own closing.
SdlDriver* exiting = nullptr;

TEST_F(SdlDriverTest, ExitClosesTheAudioDeviceAndSdlBeforeTheProcessEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            exiting = driver;
            std::atexit([] {
                const bool closed = SDL_WasInit(0) == 0 && exiting->window() == nullptr && exiting->audioRate() == 0;
                std::fputs(closed ? "closed first\n" : "still open\n", stderr);
            });
            stage::exit(7);
        },
        testing::ExitedWithCode(7), "closed first");
}

// A signal that the process was started ignoring (as a shell starts background jobs) stays ignored.
TEST_F(SdlDriverTest, SigtermAndSigintCloseTheWindowAndAreGivenBackWithIt) {
    struct Case {
        int signal;
        void (*inherited)(int);
        bool closes;
    };
    for (const Case& c : {Case{SIGTERM, SIG_DFL, true}, Case{SIGINT, SIG_DFL, true}, Case{SIGINT, SIG_IGN, false}}) {
        close();
        struct sigaction given {};
        given.sa_handler = c.inherited;
        struct sigaction old {};
        sigaction(c.signal, &given, &old);
        open();
        if (IsSkipped()) return;
        EXPECT_TRUE(driver->pumpEvents(stage(), 0));
        std::raise(c.signal);
        EXPECT_EQ(driver->pumpEvents(stage(), 0), !c.closes) << c.signal;
        // Closed in time: the watchdog goes with the driver and leaves this process running.
        close();
        struct sigaction after {};
        sigaction(c.signal, &old, &after);
        EXPECT_EQ(after.sa_handler, c.inherited) << c.signal;
    }
}

// A second signal, or a loop that never reads the first, still ends the process, with the status of a close.
TEST_F(SdlDriverTest, ASecondSignalOrALoopThatNeverClosesEndsTheProcessWithZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            std::abort();
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            std::raise(SIGTERM);
            for (;;) pause();
        },
        testing::ExitedWithCode(0), "did not close in time");
}

TEST_F(SdlDriverTest, QueuesAboutThreeFramesOfAudio) {
    if (driver->audioRate() == 0) GTEST_SKIP() << "no SDL audio";
    auto s = std::make_shared<Sound>();
    std::vector<std::uint8_t> bytes(48000 * 2, 0x10);
    s->loadPCMFromByteArray(bytes, 48000, "short", false, 48000);
    s->play();
    app->runFrame();
    EXPECT_LE(driver->queuedAudioFrames(), 3 * 48000 / 60);
    EXPECT_GT(driver->queuedAudioFrames(), 0);
}

} // namespace
} // namespace stage
