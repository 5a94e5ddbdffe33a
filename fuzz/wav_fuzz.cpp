// Any bytes through the WAV reader and the sound converter: an error is fine, a crash is not.
#include "qub/Error.hpp"
#include "qub/Trace.hpp"
#include "qub/rom/AudioSampleChunk.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

// Traces of unknown or odd input would be written for nearly every run and slow the fuzzer down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qub::setTracing(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)qub::rom::AudioSampleChunk::fromWav(std::span(data, size), "f");
    } catch (const qub::Error&) {
    }
    return 0;
}
