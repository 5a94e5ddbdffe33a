// The sample stream of one audio data, frame by frame.
#pragma once

#include "qub/audio/IAudioStream.hpp"

#include <memory>

namespace qub::audio {

class AudioData;

class AudioDataStream : public IAudioStream {
  public:
    // Keeps a copy of the data record; the sample bytes themselves are shared.
    explicit AudioDataStream(const AudioData& data);
    ~AudioDataStream() override;
    AudioDataStream(const AudioDataStream& other);
    AudioDataStream& operator=(const AudioDataStream& other);

    [[nodiscard]] int numChannels() const override { return _numChannels; }
    [[nodiscard]] int sampleRate() const override { return _sampleRate; }
    [[nodiscard]] int numSamples() const override { return _numSamples; }
    [[nodiscard]] bool hasNext() const override;
    AudioStreamItem next() override;

  private:
    int _numChannels;
    int _sampleRate;
    int _numSamples;
    int _pos = 0;
    std::unique_ptr<AudioData> _data;
};

} // namespace qub::audio
