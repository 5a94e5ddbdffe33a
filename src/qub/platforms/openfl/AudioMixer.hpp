// The engine's mixer whose channels play through the stage's sounds.
#pragma once

#include "qub/audio/AudioMixerBase.hpp"

namespace qub::platforms::openfl {

class AudioMixer : public audio::AudioMixerBase {
  public:
    // Throws qub::Error for a buffer this platform did not make.
    std::shared_ptr<audio::AudioChannel> createAudioChannel(std::shared_ptr<audio::IAudioBuffer> buffer,
                                                            bool loop = false) override;
};

} // namespace qub::platforms::openfl
