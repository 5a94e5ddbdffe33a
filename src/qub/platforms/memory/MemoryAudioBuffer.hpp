// A sound held as the interleaved float samples read from its stream.
#pragma once

#include "qub/audio/IAudioBuffer.hpp"
#include "qub/audio/IAudioStream.hpp"

#include <vector>

namespace qub::platforms::memory {

class MemoryAudioBuffer : public audio::IAudioBuffer {
  public:
    // Reads the stream to its end.
    explicit MemoryAudioBuffer(audio::IAudioStream& stream);

    [[nodiscard]] int numChannel() const override { return _numChannel; }
    [[nodiscard]] int numSamples() const override { return _numSamples; }
    [[nodiscard]] int sampleRate() const override { return _sampleRate; }

    std::vector<double> samples;

  private:
    int _numChannel;
    int _numSamples;
    int _sampleRate;
};

} // namespace qub::platforms::memory
