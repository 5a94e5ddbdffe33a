// Completion arrives from the stage's frame loop; it never reaches a run that was paused or stopped, because both
// take the handler off and halt the run.
#include "qub/platforms/openfl/AudioChannel.hpp"

#include "qub/Error.hpp"

namespace qub::platforms::openfl {

AudioChannel::AudioChannel(std::shared_ptr<AudioBuffer> buffer_, bool loop) : buffer(std::move(buffer_)), _loop(loop) {
    if (!buffer) throw Error("An audio channel needs an audio buffer");
}

void AudioChannel::play() {
    channel = buffer->sound->play(_position);
    std::weak_ptr<audio::AudioChannel> self = weak_from_this();
    _listener = channel->addEventListener(stage::Event::SOUND_COMPLETE, [self](const stage::Event& e) {
        if (auto me = self.lock()) static_cast<AudioChannel&>(*me).onSoundComplete(e);
    });
    _playing = true;
    _ended = false;
}

void AudioChannel::detach() {
    if (!channel) return;
    channel->removeEventListener(stage::Event::SOUND_COMPLETE, _listener);
    channel->stop();
}

void AudioChannel::pause() {
    _playing = false;
    if (!channel) return;
    _position = channel->position();
    detach();
}

void AudioChannel::onSoundComplete(const stage::Event&) {
    if (_loop) {
        _position = 0.0;
        play();
    } else {
        stop();
    }
}

void AudioChannel::stop() {
    if (_ended) return;
    _playing = false;
    detach();
    _ended = true;
    audio::AudioChannel::stop();
}

} // namespace qub::platforms::openfl
