// Sample addressing and conversion of decoded PCM sounds.
#include "qub/audio/AudioData.hpp"

#include "qub/Error.hpp"
#include "qub/Num.hpp"

#include <string>

namespace qub::audio {

namespace {

// Runs before the sizes are derived, so channels of at least 1 and bps of at least 8 keep the
// divisors used for length nonzero. A null buffer is replaced by an empty one.
AudioData::Bytes checked(int channels, int bps, AudioData::Bytes data) {
    if (channels < 1) throw Error("Invalid audio data: " + std::to_string(channels) + " channels");
    if (bps < 8) throw Error("Invalid audio data: " + std::to_string(bps) + " bits per sample");
    if (!data) data = std::make_shared<const std::vector<std::uint8_t>>();
    return data;
}

} // namespace

AudioData::AudioData(int channels, int rate, int bps, Bytes bytes)
    : channels(channels), rate(rate), bps(bps), length(0), data(checked(channels, bps, std::move(bytes))),
      _bytesPerSample(toInt(bps * 0.125)), _input(std::span<const std::uint8_t>(*data)) {
    // length counts frames. For example, 4000 bytes of 16-bit stereo give 4000 / 2 / 2 = 1000
    // frames.
    length = toInt(static_cast<double>(data->size()) / channels / _bytesPerSample);
}

// Wraps the moved vector in a shared const buffer and delegates to the main constructor.
AudioData::AudioData(int channels, int rate, int bps, std::vector<std::uint8_t> bytes)
    : AudioData(channels, rate, bps, std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))) {}

int AudioData::getSampleInt(int channel, int frame) const {
    // Samples are interleaved by frame. For example, channel 1 of frame 2 in 16-bit stereo starts
    // at (1 + 2 * 2) * 2 = 10 bytes. The sum is done in 64 bits so the product cannot overflow an
    // int.
    const std::int64_t pos =
        (static_cast<std::int64_t>(channel) + static_cast<std::int64_t>(frame) * channels) * _bytesPerSample;
    if (pos > static_cast<std::int64_t>(data->size())) throw Error(UNEXPECTED_END);
    _input.seek(pos);
    switch (bps) {
    case 8:
        return _input.readI8();
    case 16:
        return _input.readI16();
    case 24: {
        const std::uint32_t u = _input.readU24();
        // Sign-extends the 24-bit value, so 0xFFFFFF becomes -1 and 0x800000 becomes -8388608.
        return static_cast<int>(u & 0x800000 ? static_cast<std::int64_t>(u) - 0x1000000 : u);
    }
    case 32:
        return _input.readI32();
    default:
        // Other widths of at least 8 bits, such as 12, pass the constructor's checks but read as
        // 0.
        return 0;
    }
}

double AudioData::getSampleFloat(int channel, int frame) const {
    const int v = getSampleInt(channel, frame);
    switch (bps) {
    case 8:
        // Each width divides by 2^(bps - 1), so the most negative sample maps to -1.0 and positive
        // samples stay below 1.0. Here 8-bit data is read as signed.
        return v / 128.0;
    case 16:
        return v / 32768.0;
    case 24:
        return v / 8388608.0;
    case 32:
        return v / 2147483648.0;
    default:
        return 0.0;
    }
}

AudioDataStream AudioData::iterator() const { return AudioDataStream(*this); }

// The stream keeps its own AudioData, so it does not depend on the lifetime of the object that
// created it.
AudioDataStream::AudioDataStream(const AudioData& data)
    : _numChannels(data.channels), _sampleRate(data.rate), _numSamples(data.length),
      _data(std::make_unique<AudioData>(data)) {}

AudioDataStream::~AudioDataStream() = default;

AudioDataStream::AudioDataStream(const AudioDataStream& other)
    : IAudioStream(), _numChannels(other._numChannels), _sampleRate(other._sampleRate), _numSamples(other._numSamples),
      _pos(other._pos), _data(std::make_unique<AudioData>(*other._data)) {}

AudioDataStream& AudioDataStream::operator=(const AudioDataStream& other) {
    if (this != &other) {
        _numChannels = other._numChannels;
        _sampleRate = other._sampleRate;
        _numSamples = other._numSamples;
        _pos = other._pos;
        _data = std::make_unique<AudioData>(*other._data);
    }
    return *this;
}

bool AudioDataStream::hasNext() const { return _pos < _data->length; }

AudioStreamItem AudioDataStream::next() {
    AudioStreamItem item;
    // key is the frame index, and value holds one float per channel in channel order.
    item.key = _pos;
    item.value.reserve(static_cast<std::size_t>(_numChannels));
    for (int c = 0; c < _numChannels; ++c) item.value.push_back(_data->getSampleFloat(c, _pos));
    ++_pos;
    return item;
}

} // namespace qub::audio
