// One pass over the stream into one byte array of exactly the needed size.
#include "qub/platforms/openfl/AudioBuffer.hpp"

#include "qub/Error.hpp"
#include "qub/Num.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace qub::platforms::openfl {

std::int16_t AudioBuffer::toShort(double v) noexcept {
    if (!(v == v)) return 0;
    return static_cast<std::int16_t>(toInt(32767.0 * std::clamp(v, -1.0, 1.0)));
}

AudioBuffer::AudioBuffer(audio::IAudioStream& stream)
    : _numChannel(stream.numChannels()), _numSamples(stream.numSamples()), _sampleRate(stream.sampleRate()) {
    if (_numChannel > 2 || _numChannel < 1) throw Error("Only mono and stereo are supported");
    if (_sampleRate <= 0) throw Error("Invalid sample rate: " + std::to_string(_sampleRate));
    if (_numSamples < 0) throw Error("Invalid sample count: " + std::to_string(_numSamples));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(_numChannel) * static_cast<std::size_t>(_numSamples) * 2);
    std::size_t at = 0;
    // A stream that runs longer than it said is read to its end but cannot overrun the array.
    while (stream.hasNext()) {
        const audio::AudioStreamItem item = stream.next();
        if (at >= bytes.size()) continue;
        for (int c = 0; c < _numChannel; ++c) {
            const double v =
                static_cast<std::size_t>(c) < item.value.size() ? item.value[static_cast<std::size_t>(c)] : 0;
            const auto s = static_cast<std::uint16_t>(toShort(v));
            bytes[at++] = static_cast<std::uint8_t>(s & 0xFF);
            bytes[at++] = static_cast<std::uint8_t>(s >> 8);
        }
    }
    sound = std::make_shared<stage::Sound>();
    sound->loadPCMFromByteArray(bytes, static_cast<std::uint32_t>(_numSamples), "short", _numChannel == 2,
                                static_cast<double>(_sampleRate));
}

} // namespace qub::platforms::openfl
