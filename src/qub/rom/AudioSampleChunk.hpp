// A ROM chunk holding PCM sound: U8 channels, U24 sample rate, U8 bits per sample, U24 byte
// length, then little-endian signed samples, frames one after another.
#pragma once

#include "qub/rom/RomChunk.hpp"

#include <span>
#include <utility>

namespace qub::audio {
class AudioData;
}

namespace qub::rom {

class AudioSampleChunk : public RomChunk {
  public:
    static constexpr int CHUNK_TYPE = 6;

    AudioSampleChunk(std::string name, std::vector<std::uint8_t> data)
        : RomChunk(CHUNK_TYPE, std::move(name), std::move(data)) {}
    AudioSampleChunk(std::string name, Bytes data) : RomChunk(CHUNK_TYPE, std::move(name), std::move(data)) {}

    // Refuses 0 channels and sample widths other than 8, 16, 24 and 32 bits.
    [[nodiscard]] std::shared_ptr<audio::AudioData> getAudio() const;

    // Converter (defined with the asset converters): a whole WAV file of integer PCM re-encoded as
    // this chunk's payload (8-bit samples made signed).
    [[nodiscard]] static std::shared_ptr<AudioSampleChunk> fromWav(std::span<const std::uint8_t> bytes,
                                                                   std::string name);
};

} // namespace qub::rom
