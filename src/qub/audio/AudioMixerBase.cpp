/*
 * Keeps a mixer's channel lists in one shared record. play asks the subclass for a channel,
 * appends it to playing, attaches a listener that takes it out again on an event, and then starts
 * it. pause moves the channels that are playing into pausedChannels, and resume empties that list
 * and resumes each of them.
 */
#include "qub/audio/AudioMixerBase.hpp"

#include "qub/Error.hpp"
#include "qub/audio/AudioChannel.hpp"

#include <algorithm>

namespace qub::audio {

AudioMixerBase::AudioMixerBase() : _lists(std::make_shared<Lists>()) {}

std::shared_ptr<AudioChannel> AudioMixerBase::createAudioChannel(std::shared_ptr<IAudioBuffer>, bool) {
    throw Error("Not implemented");
}

std::shared_ptr<AudioChannel> AudioMixerBase::play(std::shared_ptr<IAudioBuffer> buffer, bool loop) {
    auto channel = createAudioChannel(std::move(buffer), loop);
    if (!channel) throw Error("Mixer made no audio channel");
    _lists->playing.push_back(channel);
    std::weak_ptr<Lists> lists = _lists;
    // The listener matches by address instead of capturing the shared_ptr, so it holds no owning
    // reference to its own channel.
    const AudioChannel* self = channel.get();
    channel->listen([lists, self](const AudioEvent&) {
        const auto l = lists.lock();
        if (!l) return;
        const auto it = std::find_if(l->playing.begin(), l->playing.end(),
                                     [self](const std::shared_ptr<AudioChannel>& c) { return c.get() == self; });
        if (it != l->playing.end()) l->playing.erase(it);
    });
    // Start comes after the listener is attached, so an event raised during start still takes the
    // channel out of playing.
    channel->start();
    return channel;
}

void AudioMixerBase::pause() {
    // A copy: a channel's pause may end it, and its end listener takes it out of playing.
    const auto playing = _lists->playing;
    for (const auto& channel : playing) {
        if (channel->isPlaying()) {
            channel->pause();
            _lists->pausedChannels.push_back(channel);
        }
    }
}

void AudioMixerBase::resume() {
    const auto paused = std::move(_lists->pausedChannels);
    // A moved-from vector is valid but unspecified, so it is cleared before any channel resumes.
    _lists->pausedChannels.clear();
    for (const auto& channel : paused) channel->resume();
}

} // namespace qub::audio
