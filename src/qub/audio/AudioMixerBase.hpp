// The bookkeeping every mixer shares: which channels play and which the last pause halted. Making channels
// is the platform's job (createAudioChannel).
#pragma once

#include "qub/audio/IAudioMixer.hpp"

#include <memory>
#include <vector>

namespace qub::audio {

class AudioMixerBase : public IAudioMixer {
  public:
    AudioMixerBase();

    [[nodiscard]] const std::vector<std::shared_ptr<AudioChannel>>& playing() const override { return _lists->playing; }
    [[nodiscard]] const std::vector<std::shared_ptr<AudioChannel>>& pausedChannels() const {
        return _lists->pausedChannels;
    }

    // The base raises "Not implemented".
    std::shared_ptr<AudioChannel> createAudioChannel(std::shared_ptr<IAudioBuffer> buffer, bool loop) override;
    // Starts the buffer on a new channel, which leaves playing at its first event.
    std::shared_ptr<AudioChannel> play(std::shared_ptr<IAudioBuffer> buffer, bool loop = false) override;
    // Halts the channels that are playing now and remembers them for resume.
    void pause() override;
    void resume() override;

  private:
    struct Lists {
        std::vector<std::shared_ptr<AudioChannel>> playing;
        std::vector<std::shared_ptr<AudioChannel>> pausedChannels;
    };
    // Channels' end listeners refer to the lists weakly: a caller may keep a channel after its mixer is gone,
    // and a channel must not keep itself alive through its own listener.
    std::shared_ptr<Lists> _lists;
};

} // namespace qub::audio
