// The frame loop, the clock, exit and the sound mix, run on the headless driver.
#include "stage/Application.hpp"

#include "stage/HeadlessDriver.hpp"
#include "stage/Sound.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace stage {
namespace {

struct Headless {
    explicit Headless(int audioRate = 0, WindowAttributes attributes = {}) {
        auto d = std::make_unique<HeadlessDriver>(audioRate);
        // The raw pointer stays usable because the Application owns the driver for as long as the
        // fixture lives.
        driver = d.get();
        app = std::make_unique<Application>(std::move(d));
        app->createWindow(attributes);
    }
    Stage& stage() { return *app->window()->stage(); }

    HeadlessDriver* driver;
    std::unique_ptr<Application> app;
};

// Builds a tone of frames 16-bit samples that all hold value, each written low byte first.
std::shared_ptr<Sound> tone(std::uint32_t frames, double rate, std::int16_t value = 1000) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t i = 0; i < frames; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    auto s = std::make_shared<Sound>();
    s->loadPCMFromByteArray(bytes, frames, "short", false, rate);
    return s;
}

TEST(ApplicationTest, WindowGivesTheStageItsAttributes) {
    WindowAttributes a;
    a.width = 640;
    a.height = 480;
    a.frameRate = 30;
    a.context.background = 0x1A1C2C;
    Headless h(0, a);
    EXPECT_EQ(h.stage().stageWidth(), 640);
    EXPECT_EQ(h.stage().stageHeight(), 480);
    EXPECT_EQ(h.stage().color(), 0x1A1C2Cu);
    EXPECT_DOUBLE_EQ(h.stage().frameRate(), 30);
    // The frame period is in nanoseconds: 1e9 / 30 truncates to 33333333.
    EXPECT_EQ(h.app->framePeriod(), 33333333);
    // A second window on the same application is refused.
    EXPECT_THROW(h.app->createWindow(a), qub::Error);
    EXPECT_THROW(Application(std::make_unique<HeadlessDriver>()), qub::Error) << "one application at a time";
}

TEST(ApplicationTest, LoopRunsAtTheFrameRateUntilTheWindowCloses) {
    Headless h;
    std::vector<std::int64_t> starts;
    h.stage().addEventListener(Event::ENTER_FRAME, [&](const Event&) {
        starts.push_back(h.driver->now());
        // advance takes milliseconds, so this stalls the frame by 100 ms, matching the 100000000
        // ns allowance checked below.
        if (starts.size() == 3) h.driver->advance(100); // a stalled frame
        if (starts.size() == 12) h.driver->requestClose();
    });
    EXPECT_EQ(h.app->exec(), 0);
    ASSERT_EQ(starts.size(), 12u);
    EXPECT_EQ(h.driver->presentCount(), 12);
    const std::int64_t period = h.app->framePeriod();
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const std::int64_t gap = starts[i] - starts[i - 1];
        // No burst after the stall: frames never come closer than one period.
        EXPECT_GE(gap, period) << "frame " << i;
        // Only the frame after the stall may be late, and by at most one period past the stall.
        EXPECT_LE(gap, i == 3 ? 100000000 + period : period) << "frame " << i;
    }
}

TEST(ApplicationTest, ExitFromAFrameEndsTheLoopWithItsCode) {
    Headless h;
    int frames = 0;
    h.stage().addEventListener(Event::ENTER_FRAME, [&](const Event&) {
        // Calling exit from a frame listener ends exec with that code after the current frame.
        if (++frames == 2) stage::exit(3);
    });
    EXPECT_EQ(h.app->exec(), 3);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(h.driver->exitCode(), 3);
    EXPECT_EQ(h.app->exitCode(), 3);
}

TEST(ApplicationTest, TimerCountsMillisecondsAndWrapsLike32Bits) {
    Headless h;
    EXPECT_EQ(getTimer(), 0);
    h.driver->advanceNs(16999999);
    // 16999999 ns is truncated to 16 ms.
    EXPECT_EQ(getTimer(), 16);
    // The clock reaches 2^31 + 5 ms (plus a fraction), which reads back as INT32_MIN + 5, as a
    // 32-bit counter would.
    h.driver->advance((std::int64_t(1) << 31) - 16 + 5);
    EXPECT_EQ(getTimer(), INT32_MIN + 5);
}

TEST(ApplicationTest, SoundsAdvanceAndCompleteWithoutADevice) {
    Headless h;
    // 800 frames at 8000 Hz last 100 ms.
    auto channel = tone(800, 8000)->play(); // 100 ms
    int completed = 0;
    channel->addEventListener(Event::SOUND_COMPLETE, [&](const Event&) { ++completed; });
    // Five frames at the default rate come to about 83.3 ms.
    h.app->stepFrames(5); // 83 ms
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(channel->position(), 83.3, 0.2);
    h.app->stepFrames(2);
    // After seven frames, about 116.7 ms, the channel has completed once and its position stops at
    // the sound's length.
    EXPECT_EQ(completed, 1);
    EXPECT_DOUBLE_EQ(channel->position(), 100.0);
    h.app->stepFrames(3);
    EXPECT_EQ(completed, 1);
    // A finished channel is dropped from the mixer, and completion is not signalled again.
    EXPECT_EQ(h.app->mixer().size(), 0u);
}

TEST(ApplicationTest, DeviceQueueHoldsAboutThreeFrames) {
    Headless h(48000);
    // One second of tone at the device rate.
    tone(48000, 48000, 1234)->play(5.0);
    std::int64_t most = 0;
    for (int i = 0; i < 30; ++i) {
        h.app->stepFrames(1);
        most = std::max(most, h.driver->queuedAudioFrames());
    }
    // Three frames at 60 fps come to 2400 frames at 48000 Hz. The queue peaks just under that.
    EXPECT_LE(most, 2400);
    EXPECT_GE(most, 2300);
    // Everything queued so far was the tone (it lasts a second); half a second has passed, plus the queue.
    const auto& played = h.driver->playedAudio();
    // Two samples per frame: 30 frames of play is half a second, 24000 frames, plus up to one
    // queue's worth.
    EXPECT_NEAR(double(played.size()) / 2, 24000 + 2400, 900);
    // Every sample that reached the device is the tone's value, unchanged by the mix.
    for (std::size_t i = 0; i < played.size(); ++i) ASSERT_EQ(played[i], 1234) << i;
}

} // namespace
} // namespace stage
