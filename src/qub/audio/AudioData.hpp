// One decoded PCM sound held in memory: interleaved little-endian signed samples of 8 to 32 bits.
#pragma once

#include "qub/audio/AudioDataStream.hpp"
#include "qub/data/BytesInput.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace qub::audio {

class AudioData {
  public:
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

    // Refuses fewer than 1 channel and fewer than 8 bits per sample: the frame count divides by both.
    AudioData(int channels, int rate, int bps, Bytes data);
    AudioData(int channels, int rate, int bps, std::vector<std::uint8_t> data);

    int channels;
    int rate;
    int bps;
    // Whole frames in data; a trailing partial frame is not counted.
    int length;
    // Shared, never copied.
    Bytes data;

    // Reads past the end of data throw "Unexpected end of data". A bps other than 8, 16, 24 or 32 gives 0.
    [[nodiscard]] int getSampleInt(int channel, int frame) const;
    // Full scale maps to [-1, 1).
    [[nodiscard]] double getSampleFloat(int channel, int frame) const;
    // A new stream at frame 0; streams are independent of each other.
    [[nodiscard]] AudioDataStream iterator() const;

  private:
    int _bytesPerSample;
    // Positioned before every read, so streams and callers may share it freely on one thread.
    mutable data::BytesInput _input;
};

} // namespace qub::audio
