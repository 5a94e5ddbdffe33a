// The back end on the headless stage: the fit of the picture, the pointer and key mapping, and the frame tick.
#include "qub/input/Keyboard.hpp"
#include "qub/input/Mouse.hpp"

#include "OpenFLFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qub::platforms::openfl {
namespace {

using openfltest::Booted;

// Each row gives a stage size and the bitmap size and position expected for the 256 × 320 frame.
struct Fit {
    int stageWidth, stageHeight;
    double width, height, x, y;
};

TEST(OpenFLPlatformTest, FitsThePictureToTheStage) {
    // Worked for 800 × 600: the scale is min(800/256, 600/320) = 1.875, so the picture is 480 ×
    // 600 centred at x = (800 − 480)/2 = 160. For 1000 × 2000 the scale is 3.90625, giving 1000 ×
    // 1250 at y = (2000 − 1250)/2 = 375.
    const Fit fits[] = {
        {800, 600, 480, 600, 160, 0},
        {1920, 1080, 864, 1080, 528, 0},
        {1000, 2000, 1000, 1250, 0, 375},
        {256, 320, 256, 320, 0, 0},
    };
    for (const Fit& f : fits) {
        Booted b(f.stageWidth, f.stageHeight);
        const auto& bmp = *b.platform->bitmap;
        EXPECT_DOUBLE_EQ(bmp.width(), f.width) << f.stageWidth << "x" << f.stageHeight;
        EXPECT_DOUBLE_EQ(bmp.height(), f.height) << f.stageWidth << "x" << f.stageHeight;
        EXPECT_DOUBLE_EQ(bmp.x, f.x) << f.stageWidth << "x" << f.stageHeight;
        EXPECT_DOUBLE_EQ(bmp.y, f.y) << f.stageWidth << "x" << f.stageHeight;
        // The shown bitmap shares the frame buffer's pixel data and sits under the document
        // object.
        EXPECT_EQ(bmp.bitmapData, b.platform->frameBuffer->bitmapData);
        EXPECT_EQ(bmp.parent(), b.document.get());
    }
}

TEST(OpenFLPlatformTest, ResizeRefitsAndAMinimisedStageKeepsTheLastFit) {
    Booted b;
    b.driver->resize(1920, 1080);
    EXPECT_DOUBLE_EQ(b.platform->bitmap->width(), 864);
    EXPECT_DOUBLE_EQ(b.platform->bitmap->x, 528);
    // Each size with a zero side keeps the 1920 × 1080 fit: scale 3.375 at x = 528.
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{0, 600}, std::pair{800, 0}}) {
        b.driver->resize(w, h);
        EXPECT_DOUBLE_EQ(b.platform->bitmap->width(), 864) << w << "x" << h;
        EXPECT_DOUBLE_EQ(b.platform->bitmap->scaleX, 3.375) << w << "x" << h;
        b.driver->mouseMove(700, 500);
        // (700 − 528) / 3.375 ≈ 50.96, which is cut to 50.
        EXPECT_EQ(b.engine->mouse->x, 50) << "the pointer still maps through the kept fit";
    }
}

TEST(OpenFLPlatformTest, PointerIsIgnoredWhileThePictureHasNoScale) {
    Booted b;
    std::vector<input::MouseEvent> events;
    b.engine->mouse->listen([&](const input::MouseEvent& e) { events.push_back(e); });
    b.driver->mouseMove(400, 300);
    // The stored position is kept as a baseline; the events under zero scale must not change it.
    const int x = b.engine->mouse->x;
    const int y = b.engine->mouse->y;
    // A picture squeezed to nothing has no inverse mapping: no event may reach the engine with a made-up point.
    b.platform->bitmap->scaleX = 0.0;
    b.driver->mouseMove(10, 10);
    b.driver->mouseDown(10, 10);
    b.platform->bitmap->scaleX = 1.875;
    // Zero on either axis alone is enough to block the pointer.
    b.platform->bitmap->scaleY = 0.0;
    b.driver->mouseUp(10, 10);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(b.engine->mouse->x, x);
    EXPECT_EQ(b.engine->mouse->y, y);
}

TEST(OpenFLPlatformTest, PointerInFramePixels) {
    Booted b;
    std::vector<input::MouseEvent> events;
    b.engine->mouse->listen([&](const input::MouseEvent& e) { events.push_back(e); });
    // Worked for 800 × 600 (scale 1.875, offset 160): (159 − 160)/1.875 ≈ −0.53 gives 0, so the
    // result is truncated toward zero before wrapping. (150 − 160)/1.875 ≈ −5.33 gives −5, which
    // wraps to 251, and 10/1.875 ≈ 5.33 gives y = 5.
    b.driver->mouseMove(159, 10);
    EXPECT_EQ(b.engine->mouse->x, 0);
    EXPECT_EQ(b.engine->mouse->y, 5);
    b.driver->mouseMove(150, 10);
    EXPECT_EQ(b.engine->mouse->x, 251);
    EXPECT_EQ(b.engine->mouse->y, 5);
    // (640 − 160)/1.875 = 256 and 300/1.875 = 160. Button events keep these unwrapped, and the
    // right and middle buttons send nothing.
    b.driver->mouseDown(640, 300);
    b.driver->mouseUp(161, 1);
    b.driver->mouseDown(400, 300, 2); // right button
    b.driver->mouseUp(400, 300, 2);
    b.driver->mouseDown(400, 300, 1); // middle button
    EXPECT_EQ(events, (std::vector<input::MouseEvent>{input::MouseEvent::DOWN(input::MouseButton::LEFT, 256, 160),
                                                      input::MouseEvent::UP(input::MouseButton::LEFT, 0, 0)}));
    EXPECT_EQ(b.engine->mouse->x, 251) << "buttons do not move the pointer";
}

TEST(OpenFLPlatformTest, KeysReachTheKeyboard) {
    Booted b;
    std::vector<input::KeyboardEvent> events;
    b.engine->keyboard->listen([&](const input::KeyboardEvent& e) { events.push_back(e); });
    // The second argument is the character. The expectations show a KEY_PRESS after 97, 127 and
    // 96, but none after 13, 0 or −5.
    b.driver->keyDown(65, 97);
    b.driver->keyDown(13, 13);
    b.driver->keyDown(46, 127);
    b.driver->keyDown(192, 96);
    b.driver->keyDown(16, 0);
    b.driver->keyDown(1, -5);
    b.driver->keyUp(65);
    using K = input::KeyboardEvent;
    EXPECT_EQ(events,
              (std::vector<K>{K::KEY_DOWN(65), K::KEY_PRESS(97), K::KEY_DOWN(13), K::KEY_DOWN(46), K::KEY_PRESS(127),
                              K::KEY_DOWN(192), K::KEY_PRESS(96), K::KEY_DOWN(16), K::KEY_DOWN(1), K::KEY_UP(65)}));
    EXPECT_TRUE(b.engine->keyboard->isDown(13));
    EXPECT_FALSE(b.engine->keyboard->isDown(65));
}

TEST(OpenFLPlatformTest, EachFrameUpdatesWithTheElapsedSecondsThenRenders) {
    Booted b;
    auto steps = std::make_shared<openfltest::StepLog>();
    b.engine->scene()->add(nullptr, steps);
    int renders = 0;
    b.engine->renderHooks.after.push_back([&](QUB&, display::FrameBuffer&) { ++renders; });
    // The clock moves 40 ms, then 17 ms, then not at all. The steps arrive in seconds, and the
    // timer totals 57.
    b.driver->advance(40);
    b.app->runFrame();
    b.driver->advance(17);
    b.app->runFrame();
    b.app->runFrame();
    EXPECT_EQ(steps->steps, (std::vector<double>{0.040, 0.017, 0.0}));
    EXPECT_EQ(renders, 3);
    EXPECT_EQ(b.platform->getTimer(), 57);
    EXPECT_EQ(b.platform->name, "OpenFL");
    EXPECT_EQ(b.platform->createStorage(), nullptr);
    EXPECT_EQ(b.engine->storage, nullptr);
}

TEST(OpenFLPlatformTest, ElapsedTimeAcrossTheClockWrap) {
    const struct {
        std::int32_t from, to;
        double seconds;
    } table[] = {
        {0, 16, 0.016},    {INT32_MAX - 5, INT32_MIN + 10, 0.016}, {-20, -4, 0.016},
        {100, 90, -0.010}, {INT32_MIN, INT32_MAX, -0.001},
    };
    for (const auto& c : table) {
        // The difference wraps in 32 bits. INT32_MAX − 5 to INT32_MIN + 10 is 16 ms, and INT32_MIN
        // to INT32_MAX is −1 ms; steps backward stay negative.
        EXPECT_DOUBLE_EQ(OpenFLPlatform::elapsedSeconds(c.from, c.to), c.seconds) << c.from << " -> " << c.to;
    }
}

TEST(OpenFLPlatformTest, NothingHappensBeforeConnectAndTheFrameBuffer) {
    openfltest::Headless h;
    // No engine is booted on this platform, so the frames, pointer and keys that follow must not
    // reach it or add a bitmap.
    auto platform = std::make_shared<OpenFLPlatform>(h.document);
    h.driver->advance(1000);
    h.app->stepFrames(3);
    h.driver->mouseMove(10, 10);
    h.driver->keyDown(65, 97);
    EXPECT_EQ(platform->qub, nullptr);
    EXPECT_EQ(platform->lastTime, 0);
    EXPECT_EQ(platform->bitmap, nullptr);
    EXPECT_EQ(h.document->numChildren(), 0);

    // A container that is not on a stage has nowhere to listen.
    EXPECT_THROW(OpenFLPlatform(std::make_shared<stage::Sprite>()), Error);
    // Destroyed first, the back end leaves the stage's listeners silent.
    platform.reset();
    // After the back end is destroyed, the stage's listeners must run this frame without reaching
    // it.
    h.app->stepFrames(1);
}

TEST(OpenFLPlatformTest, DrawnPixelsReachTheBitmap) {
    Booted b;
    auto& fb = *b.platform->frameBuffer;
    // Index 1 is 0x1A1C2C, stored opaque. clear(2) then paints the bitmap white while getIndex
    // keeps 1.
    fb.setIndex(10, 20, 1);
    EXPECT_EQ(fb.bitmapData->getPixel32(10, 20), 0xFF1A1C2Cu);
    fb.clear(2);
    EXPECT_EQ(fb.bitmapData->getPixel32(10, 20), 0xFFFFFFFFu);
    EXPECT_EQ(fb.getIndex(10, 20), 1);
}

} // namespace
} // namespace qub::platforms::openfl
