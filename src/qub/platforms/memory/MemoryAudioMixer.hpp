// A mixer of memory channels that counts its pauses and resumes (a scene's leave and enter).
#pragma once

#include "qub/audio/AudioMixerBase.hpp"
#include "qub/platforms/memory/MemoryAudioChannel.hpp"

namespace qub::platforms::memory {

class MemoryAudioMixer : public audio::AudioMixerBase {
  public:
    int pauseCalls = 0;
    int resumeCalls = 0;

    std::shared_ptr<audio::AudioChannel> createAudioChannel(std::shared_ptr<audio::IAudioBuffer> buffer,
                                                            bool loop) override {
        return std::make_shared<MemoryAudioChannel>(std::move(buffer), loop);
    }
    void pause() override {
        ++pauseCalls;
        audio::AudioMixerBase::pause();
    }
    void resume() override {
        ++resumeCalls;
        audio::AudioMixerBase::resume();
    }
};

} // namespace qub::platforms::memory
