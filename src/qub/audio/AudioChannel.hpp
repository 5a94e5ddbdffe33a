// One playing sound. The platform's channel does the work; this base only knows how to say it ended.
#pragma once

#include "qub/audio/AudioEvent.hpp"
#include "qub/events/Emitter.hpp"

#include <memory>

namespace qub::audio {

// Made by make_shared (createAudioChannel returns shared pointers), so that stop can keep the channel
// alive while its listeners run: the mixer's listener may drop the last other reference.
class AudioChannel : public events::Emitter<AudioEvent>, public std::enable_shared_from_this<AudioChannel> {
  public:
    AudioChannel() = default;
    virtual ~AudioChannel() = default;

    // The base raises "Not implemented" for all but stop.
    [[nodiscard]] virtual bool isEnded() const;
    [[nodiscard]] virtual bool isPlaying() const;
    virtual void pause();
    virtual void resume();
    virtual void start();
    // Emits ENDED to every listener.
    virtual void stop();
};

} // namespace qub::audio
