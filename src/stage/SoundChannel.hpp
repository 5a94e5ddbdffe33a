// One playing run of a sound. The application's mixer advances it and signals "soundComplete" from its frame loop;
// a stopped channel is silent at once and never completes.
#pragma once

#include "stage/EventDispatcher.hpp"

#include <memory>

namespace stage {

class Sound;

class SoundChannel : public EventDispatcher {
  public:
    enum class State { PLAYING, COMPLETED, STOPPED };

    // The rate is passed in so that this header needs no complete Sound.
    SoundChannel(std::shared_ptr<const Sound> sound, double rate, double startFrame)
        : _sound(std::move(sound)), _rate(rate), _frame(startFrame) {}

    // Milliseconds from the start of the sound to what has been mixed so far.
    [[nodiscard]] double position() const noexcept { return _frame * 1000.0 / _rate; }
    // Also cancels a completion that the mixer found but has not delivered yet.
    void stop() noexcept { _state = State::STOPPED; }
    [[nodiscard]] State state() const noexcept { return _state; }
    [[nodiscard]] const Sound& sound() const noexcept { return *_sound; }

    // The mixer's side: the fractional frame to read next, and the end of the sound.
    [[nodiscard]] double frame() const noexcept { return _frame; }
    void setFrame(double f) noexcept { _frame = f; }
    void complete() noexcept {
        if (_state == State::PLAYING) _state = State::COMPLETED;
    }

  private:
    std::shared_ptr<const Sound> _sound;
    double _rate;
    double _frame;
    State _state = State::PLAYING;
};

} // namespace stage
