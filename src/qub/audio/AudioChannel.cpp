// The abstract channel: only stop is defined here; the platform's channel does the rest.
#include "qub/audio/AudioChannel.hpp"

#include "qub/Error.hpp"

namespace qub::audio {

namespace {
[[noreturn]] void notImplemented() { throw Error("Not implemented"); }
} // namespace

bool AudioChannel::isEnded() const { notImplemented(); }
bool AudioChannel::isPlaying() const { notImplemented(); }
void AudioChannel::pause() { notImplemented(); }
void AudioChannel::resume() { notImplemented(); }
void AudioChannel::start() { notImplemented(); }
void AudioChannel::stop() {
    const auto keepAlive = weak_from_this().lock();
    emit(AudioEvent::ENDED);
}

} // namespace qub::audio
