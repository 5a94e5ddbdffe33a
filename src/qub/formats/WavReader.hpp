// Reads the header and sample bytes of a RIFF WAVE file of integer PCM or IEEE float data.
#pragma once

#include <cstdint>
#include <span>

namespace qub::formats {

struct WavData {
    static constexpr int FORMAT_PCM = 1;
    static constexpr int FORMAT_FLOAT = 3;

    // FORMAT_PCM or FORMAT_FLOAT (an extensible file reports its sub-format).
    int format = 0;
    int channels = 0;
    std::int64_t samplingRate = 0;
    // Bits of one sample as stored in the file's fmt chunk.
    int bitsPerSample = 0;
    // Bytes one sample occupies in the data: the block alignment split over the channels, so
    // wider than bitsPerSample / 8 when samples sit in padded containers (24 bits in 4 bytes,
    // 12 bits in 2). Always large enough for bitsPerSample and never 0.
    int bytesPerSample = 0;
    // The bytes of the "data" chunk: a view into the buffer given to the reader.
    std::span<const std::uint8_t> data;
};

class WavReader {
  public:
    // Fails with "RIFF header expected", "WAVE signature not found", "expected fmt subchunk",
    // "only PCM (uncompressed) WAV files are supported", "expected data subchunk", a message
    // starting "Invalid WAV file: " for no channels or a block alignment that cannot hold the
    // samples, or the byte reader's errors for a file cut short. The result refers to `bytes`:
    // keep them alive.
    [[nodiscard]] static WavData read(std::span<const std::uint8_t> bytes);
};

} // namespace qub::formats
