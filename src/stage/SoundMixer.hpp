// Mixes every playing sound channel into 16-bit stereo at the output's rate, on the main thread, and hands the
// channels that reached their end their "soundComplete" from the frame loop.
#pragma once

#include "stage/SoundChannel.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace stage {

class SoundMixer {
  public:
    // Told of every channel that joins the mix, for tools and tests that follow what is heard.
    std::function<void(const SoundChannel&)> onAdd = [](const SoundChannel&) {};

    void add(std::shared_ptr<SoundChannel> channel);

    // Overwrites `out` (interleaved stereo, two samples a frame) with the sum of the playing channels, resampled
    // linearly to `outputRate` and clamped to 16 bits, and advances the channels by out.size() / 2 frames.
    void mix(std::span<std::int16_t> out, int outputRate);

    // Advances the channels by `frames` output frames without producing sound (no output device).
    void advance(std::int64_t frames, int outputRate);

    // Sends "soundComplete" to every channel that reached its end and was not stopped since, in start order, and
    // drops finished and stopped channels. A handler may start new sounds.
    void deliverCompletions();

    // Channels still in the mix (playing or awaiting their completion).
    [[nodiscard]] std::size_t size() const noexcept { return _channels.size(); }

  private:
    std::vector<std::shared_ptr<SoundChannel>> _channels;
    std::vector<std::shared_ptr<SoundChannel>> _completed;
    std::vector<std::int32_t> _sum;
};

} // namespace stage
