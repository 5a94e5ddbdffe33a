// A sound of the engine as 16-bit PCM, loaded into a stage sound that every channel of this buffer plays.
#pragma once

#include "qub/audio/IAudioBuffer.hpp"
#include "qub/audio/IAudioStream.hpp"
#include "stage/Sound.hpp"

#include <cstdint>
#include <memory>

namespace qub::platforms::openfl {

class AudioBuffer : public audio::IAudioBuffer {
  public:
    // Reads the stream once to its end. Throws "Only mono and stereo are supported" for a channel count other than
    // 1 or 2, and refuses a sample rate of 0 or less and a negative length.
    explicit AudioBuffer(audio::IAudioStream& stream);

    [[nodiscard]] int numChannel() const override { return _numChannel; }
    [[nodiscard]] int numSamples() const override { return _numSamples; }
    [[nodiscard]] int sampleRate() const override { return _sampleRate; }

    // A sample in [-1, 1] as 16 bits: the integer part of 32767 × v. Values beyond full scale are clamped first
    // (the cast would overflow), NaN gives 0.
    [[nodiscard]] static std::int16_t toShort(double v) noexcept;

    std::shared_ptr<stage::Sound> sound;

  private:
    int _numChannel;
    int _numSamples;
    int _sampleRate;
};

} // namespace qub::platforms::openfl
