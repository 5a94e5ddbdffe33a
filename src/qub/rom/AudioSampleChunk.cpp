#include "qub/rom/AudioSampleChunk.hpp"

#include "qub/Error.hpp"
#include "qub/audio/AudioData.hpp"
#include "qub/data/BytesInput.hpp"

namespace qub::rom {

std::shared_ptr<audio::AudioData> AudioSampleChunk::getAudio() const {
    data::BytesInput in(*data);
    const int channels = in.readU8();
    const int sampleRate = static_cast<int>(in.readU24());
    const int bitsPerSample = in.readU8();
    const std::int64_t byteLength = in.readU24();
    // Samples of any other width cannot be played; 0 channels would leave no frame to count.
    if (channels == 0) throw Error("Invalid channel count: 0");
    if (bitsPerSample != 8 && bitsPerSample != 16 && bitsPerSample != 24 && bitsPerSample != 32)
        throw Error("Unsupported bits per sample: " + std::to_string(bitsPerSample));
    return std::make_shared<audio::AudioData>(channels, sampleRate, bitsPerSample, in.readBytes(byteLength));
}

} // namespace qub::rom
