// One playing buffer: each run is a stage sound channel started at the remembered position; pause keeps the
// position, a looping channel starts again at every completion, and the channel ends once.
#pragma once

#include "qub/audio/AudioChannel.hpp"
#include "qub/platforms/openfl/AudioBuffer.hpp"
#include "stage/Event.hpp"
#include "stage/SoundChannel.hpp"

#include <memory>

namespace qub::platforms::openfl {

class AudioChannel : public audio::AudioChannel {
  public:
    // Must be owned by a shared_ptr (the completion handler holds the channel weakly).
    explicit AudioChannel(std::shared_ptr<AudioBuffer> buffer, bool loop = false);

    [[nodiscard]] bool isEnded() const override { return _ended; }
    [[nodiscard]] bool isPlaying() const override { return _playing; }
    // Halts the run and keeps its position; without a run there is nothing to halt.
    void pause() override;
    void resume() override { play(); }
    void start() override { play(); }
    // Halts the sound, drops its completion, marks the channel ended and emits ENDED; a second stop emits nothing.
    void stop() override;

    // A new run from the remembered position.
    void play();
    void onSoundComplete(const stage::Event& event);

    std::shared_ptr<AudioBuffer> buffer;
    // The current run; null before the first play.
    std::shared_ptr<stage::SoundChannel> channel;

    // Milliseconds where the next play starts.
    [[nodiscard]] double position() const noexcept { return _position; }

  private:
    void detach();

    bool _ended = false;
    bool _playing = false;
    bool _loop;
    double _position = 0.0;
    int _listener = 0;
};

} // namespace qub::platforms::openfl
