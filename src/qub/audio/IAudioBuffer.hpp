// A platform sound made from a sample stream; scenes hand it to their mixer's play.
#pragma once

namespace qub::audio {

class IAudioBuffer {
  public:
    virtual ~IAudioBuffer() = default;
    [[nodiscard]] virtual int numChannel() const = 0;
    [[nodiscard]] virtual int numSamples() const = 0;
    [[nodiscard]] virtual int sampleRate() const = 0;
};

} // namespace qub::audio
