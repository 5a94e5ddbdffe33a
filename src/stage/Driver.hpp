// What the application needs from the system underneath: a window (or its stand-in), a steady clock, input,
// presentation and an audio queue. The SDL driver and the headless driver implement it; nothing above can tell
// them apart.
#pragma once

#include "stage/WindowAttributes.hpp"

#include <cstdint>
#include <span>

namespace stage {

class Stage;

class Driver {
  public:
    virtual ~Driver() = default;

    // Opens the window and sets the stage's size to the drawable size the system gave.
    virtual void openWindow(const WindowAttributes& attributes, Stage& stage) = 0;

    // Nanoseconds of a steady clock.
    [[nodiscard]] virtual std::int64_t now() = 0;

    // Delivers waiting input to the stage, first waiting up to `timeoutNs` for something to arrive (without
    // spinning). Returns false once the window has been asked to close.
    virtual bool pumpEvents(Stage& stage, std::int64_t timeoutNs) = 0;

    // Shows the stage's display list on its background colour.
    virtual void present(const Stage& stage) = 0;

    // The audio output: its rate in frames per second (0 when there is none), the frames still queued, and more
    // 16-bit stereo frames for the queue.
    [[nodiscard]] virtual int audioRate() const = 0;
    [[nodiscard]] virtual std::int64_t queuedAudioFrames() = 0;
    virtual void queueAudio(std::span<const std::int16_t> frames) = 0;

    // Closes the audio device and the window system and ends the process (the headless driver records the code).
    virtual void exit(int code) = 0;
};

} // namespace stage
