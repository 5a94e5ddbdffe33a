// A stream of sample frames as floats, read once from start to end by the platform to make a sound.
#pragma once

#include <vector>

namespace qub::audio {

// One frame of a stream: its index and one sample per channel, channel 0 first.
struct AudioStreamItem {
    int key = 0;
    std::vector<double> value;
};

class IAudioStream {
  public:
    virtual ~IAudioStream() = default;
    [[nodiscard]] virtual int numChannels() const = 0;
    [[nodiscard]] virtual int sampleRate() const = 0;
    // Frames, not samples of all channels together.
    [[nodiscard]] virtual int numSamples() const = 0;
    [[nodiscard]] virtual bool hasNext() const = 0;
    // Only valid while hasNext() is true.
    virtual AudioStreamItem next() = 0;
};

} // namespace qub::audio
