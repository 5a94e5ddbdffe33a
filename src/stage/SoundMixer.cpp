// Linear resampling is plenty for the game's short effects and keeps the per-frame cost a few operations a sample.
#include "stage/SoundMixer.hpp"

#include "stage/Sound.hpp"

#include <algorithm>
#include <cmath>

namespace stage {

// A null channel is dropped; onAdd hears of the channel before it joins the mix.
void SoundMixer::add(std::shared_ptr<SoundChannel> channel) {
    if (!channel) return;
    if (onAdd) onAdd(*channel);
    _channels.push_back(std::move(channel));
}

void SoundMixer::mix(std::span<std::int16_t> out, int outputRate) {
    const std::size_t frames = out.size() / 2;
    // The sum is kept in 32 bits and reset on each call, so that channels can add past the 16-bit
    // range before the final clamp.
    _sum.assign(frames * 2, 0);
    for (const auto& ch : _channels) {
        if (ch->state() != SoundChannel::State::PLAYING) continue;
        const Sound& snd = ch->sound();
        const auto samples = snd.samples();
        const std::uint32_t n = snd.frames();
        const bool stereo = snd.channels() == 2;
        // The number of source frames to one output frame: a 22050 Hz sound mixed at 44100 gives
        // 0.5, so each source frame feeds two output frames.
        const double step = snd.rate() / double(outputRate);
        double pos = ch->frame();
        std::size_t i = 0;
        for (; i < frames && pos < double(n); ++i, pos += step) {
            const auto idx = static_cast<std::uint32_t>(pos);
            const double frac = pos - double(idx);
            // The last frame interpolates with itself, so no read goes past the sound's end.
            const std::uint32_t nxt = idx + 1 < n ? idx + 1 : idx;
            if (stereo) {
                // This is linear interpolation: neighbours 100 and 200 at frac 0.25 give 125.
                const double l = samples[2 * idx] + (samples[2 * nxt] - samples[2 * idx]) * frac;
                const double r = samples[2 * idx + 1] + (samples[2 * nxt + 1] - samples[2 * idx + 1]) * frac;
                _sum[2 * i] += static_cast<std::int32_t>(l);
                _sum[2 * i + 1] += static_cast<std::int32_t>(r);
            } else {
                const double m = samples[idx] + (samples[nxt] - samples[idx]) * frac;
                _sum[2 * i] += static_cast<std::int32_t>(m);
                _sum[2 * i + 1] += static_cast<std::int32_t>(m);
            }
        }
        // A channel that reached its end is pinned to n and only marked completed; its event waits
        // for deliverCompletions.
        if (pos >= double(n)) {
            ch->setFrame(double(n));
            ch->complete();
        } else {
            ch->setFrame(pos);
        }
    }
    // For example, two channels at 30000 sum to 60000, which is clamped to 32767.
    for (std::size_t i = 0; i < frames * 2; ++i) {
        out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(_sum[i], -32768, 32767));
    }
}

void SoundMixer::advance(std::int64_t frames, int outputRate) {
    if (frames <= 0) return;
    for (const auto& ch : _channels) {
        if (ch->state() != SoundChannel::State::PLAYING) continue;
        const Sound& snd = ch->sound();
        // This uses the same step as mix, applied at once without reading any samples.
        const double pos = ch->frame() + double(frames) * snd.rate() / double(outputRate);
        if (pos >= double(snd.frames())) {
            ch->setFrame(double(snd.frames()));
            ch->complete();
        } else {
            ch->setFrame(pos);
        }
    }
}

void SoundMixer::deliverCompletions() {
    // The completed channels are gathered before any handler runs, so channels that a handler adds
    // are neither dispatched nor erased in this pass.
    _completed.clear();
    for (const auto& ch : _channels) {
        if (ch->state() == SoundChannel::State::COMPLETED) _completed.push_back(ch);
    }
    std::erase_if(_channels, [](const auto& ch) { return ch->state() != SoundChannel::State::PLAYING; });
    // A handler may stop a channel whose completion is still to come in this pass: it then gets none.
    for (std::size_t i = 0; i < _completed.size(); ++i) {
        // The copy keeps the channel alive while its handlers run, even though the erase above has
        // removed it from the mix.
        const std::shared_ptr<SoundChannel> ch = _completed[i];
        if (ch->state() == SoundChannel::State::COMPLETED) ch->dispatchEvent(Event{Event::SOUND_COMPLETE});
    }
    _completed.clear();
}

} // namespace stage
