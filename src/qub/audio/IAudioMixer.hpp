// Every scene's mixer: plays buffers on new channels and pauses and resumes them with the scene.
#pragma once

#include <memory>
#include <vector>

namespace qub::audio {

class AudioChannel;
class IAudioBuffer;

class IAudioMixer {
  public:
    virtual ~IAudioMixer() = default;
    // Channels started by play that have not yet emitted an event.
    [[nodiscard]] virtual const std::vector<std::shared_ptr<AudioChannel>>& playing() const = 0;
    virtual std::shared_ptr<AudioChannel> createAudioChannel(std::shared_ptr<IAudioBuffer> buffer, bool loop) = 0;
    virtual std::shared_ptr<AudioChannel> play(std::shared_ptr<IAudioBuffer> buffer, bool loop = false) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

} // namespace qub::audio
