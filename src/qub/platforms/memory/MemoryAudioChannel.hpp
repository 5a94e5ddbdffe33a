// A channel that plays nothing audible: it keeps its state, and a test ends its sound with complete().
#pragma once

#include "qub/audio/AudioChannel.hpp"
#include "qub/audio/IAudioBuffer.hpp"

#include <memory>

namespace qub::platforms::memory {

class MemoryAudioChannel : public audio::AudioChannel {
  public:
    MemoryAudioChannel(std::shared_ptr<audio::IAudioBuffer> buffer, bool loop)
        : buffer(std::move(buffer)), loop(loop) {}

    std::shared_ptr<audio::IAudioBuffer> buffer;
    const bool loop;
    int starts = 0;
    int pauses = 0;
    int resumes = 0;

    [[nodiscard]] bool isEnded() const override { return _ended; }
    [[nodiscard]] bool isPlaying() const override { return _playing; }
    void pause() override {
        ++pauses;
        _playing = false;
    }
    void resume() override {
        ++resumes;
        if (!_ended) _playing = true;
    }
    void start() override {
        ++starts;
        _ended = false;
        _playing = true;
    }
    void stop() override {
        _playing = false;
        _ended = true;
        audio::AudioChannel::stop();
    }
    // The sound reached its end: a looping channel starts again, any other stops.
    void complete() {
        if (loop)
            start();
        else
            stop();
    }

  private:
    bool _playing = false;
    bool _ended = false;
};

} // namespace qub::platforms::memory
