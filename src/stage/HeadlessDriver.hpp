// A driver without window or device for tests and tools: the caller injects input, moves the clock, and reads
// what was presented and played. Exit is recorded, not performed.
#pragma once

#include "stage/Driver.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace stage {

class HeadlessDriver : public Driver {
  public:
    // With an audio rate the driver acts as an output device that plays its queue by its own clock and keeps
    // what it played (see playedAudio); with 0 there is no device.
    explicit HeadlessDriver(int audioRate = 0) : _audioRate(audioRate) {}

    void openWindow(const WindowAttributes& attributes, Stage& stage) override;
    [[nodiscard]] std::int64_t now() override { return _now; }
    // Moves the clock on by the wait: time passes only when the application waits or the caller advances it.
    bool pumpEvents(Stage& stage, std::int64_t timeoutNs) override;
    void present(const Stage& stage) override;
    [[nodiscard]] int audioRate() const override { return _audioRate; }
    [[nodiscard]] std::int64_t queuedAudioFrames() override;
    void queueAudio(std::span<const std::int16_t> frames) override;
    void exit(int code) override { _exitCode = code; }

    void advance(std::int64_t milliseconds) { _now += milliseconds * 1000000; }
    void advanceNs(std::int64_t nanoseconds) { _now += nanoseconds; }

    // Input as the window would deliver it, dispatched on the stage at once.
    void keyDown(int keyCode, int charCode);
    void keyUp(int keyCode);
    void mouseMove(double x, double y);
    // Button 0 is the primary one; 1 the middle, 2 the right, which send events of their own.
    void mouseDown(double x, double y, int button = 0);
    void mouseUp(double x, double y, int button = 0);
    // The drawable size changes; "resize" follows.
    void resize(int width, int height);
    // The user closes the window: the loop ends at its next wait.
    void requestClose() { _closeRequested = true; }

    [[nodiscard]] int presentCount() const noexcept { return _presented; }
    [[nodiscard]] std::optional<int> exitCode() const noexcept { return _exitCode; }
    // Interleaved stereo frames queued so far (the first minute at most).
    [[nodiscard]] const std::vector<std::int16_t>& playedAudio() const noexcept { return _played; }

  private:
    Stage* _stage = nullptr;
    std::int64_t _now = 0;
    int _audioRate;
    std::int64_t _queued = 0;
    std::int64_t _drainedAt = 0;
    std::vector<std::int16_t> _played;
    int _presented = 0;
    bool _closeRequested = false;
    std::optional<int> _exitCode;
};

} // namespace stage
