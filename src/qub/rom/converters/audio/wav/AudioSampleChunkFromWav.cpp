// WAV integer PCM to the ROM's sound payload. Every field that the payload holds in fewer bits
// than the WAV file (channels, rate, byte length) is checked, never wrapped.
#include "qub/rom/AudioSampleChunk.hpp"

#include "qub/Error.hpp"
#include "qub/data/BytesOutput.hpp"
#include "qub/formats/WavReader.hpp"

#include <cstring>
#include <string>

namespace qub::rom {

std::shared_ptr<AudioSampleChunk> AudioSampleChunk::fromWav(std::span<const std::uint8_t> bytes, std::string name) {
    const formats::WavData wav = formats::WavReader::read(bytes);
    const int bits = wav.bitsPerSample;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw Error("Unsupported bits per sample: " + std::to_string(bits));
    // The ROM's decoder reads integers only; copying float bits would play as noise.
    if (wav.format == formats::WavData::FORMAT_FLOAT)
        throw Error("Floating-point WAV files are not supported (only integer PCM)");

    const std::size_t width = static_cast<std::size_t>(bits / 8);
    // Samples stored in wider containers (24 bits in 4 bytes) keep their low bytes.
    const std::size_t container = static_cast<std::size_t>(wav.bytesPerSample);
    const std::size_t channels = static_cast<std::size_t>(wav.channels);
    const std::size_t frames = wav.data.size() / container / channels;
    const std::size_t length = frames * channels * width;

    data::BytesOutput out;
    out.writeU8(wav.channels);
    out.writeU24(wav.samplingRate);
    out.writeU8(bits);
    out.writeU24(static_cast<std::int64_t>(length));

    std::vector<std::uint8_t> payload = out.take();
    const std::size_t header = payload.size();
    payload.resize(header + length);
    std::uint8_t* dst = payload.data() + header;
    const std::uint8_t* src = wav.data.data();
    const std::size_t samples = frames * channels;
    if (width == 1) {
        // WAV 8-bit samples are unsigned around 128; the ROM's are signed.
        for (std::size_t i = 0; i < samples; ++i) dst[i] = static_cast<std::uint8_t>(src[i * container] ^ 0x80);
    } else if (container == width) {
        std::memcpy(dst, src, length);
    } else {
        for (std::size_t i = 0; i < samples; ++i) std::memcpy(dst + i * width, src + i * container, width);
    }
    return std::make_shared<AudioSampleChunk>(std::move(name), std::move(payload));
}

} // namespace qub::rom
