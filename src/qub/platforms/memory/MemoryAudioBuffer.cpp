/*
 * Drains the stream once when built, appending each item's values to samples in read order; the
 * channel count, sample count and rate are read from the stream first.
 */
#include "qub/platforms/memory/MemoryAudioBuffer.hpp"

namespace qub::platforms::memory {

MemoryAudioBuffer::MemoryAudioBuffer(audio::IAudioStream& stream)
    : _numChannel(stream.numChannels()), _numSamples(stream.numSamples()), _sampleRate(stream.sampleRate()) {
    while (stream.hasNext()) {
        const auto item = stream.next();
        samples.insert(samples.end(), item.value.begin(), item.value.end());
    }
}

} // namespace qub::platforms::memory
