// Any bytes through the WAV reader and the sound converter: an error is fine, a crash is not.
#include "qub/Error.hpp"
#include "qub/rom/AudioSampleChunk.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)qub::rom::AudioSampleChunk::fromWav(std::span(data, size), "f");
    } catch (const qub::Error&) {
    }
    return 0;
}
