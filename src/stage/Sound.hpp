// A sound held as 16-bit PCM at its own rate; play() starts an independent channel in the application's mix.
#pragma once

#include "qub/Error.hpp"
#include "stage/Runtime.hpp"
#include "stage/SoundChannel.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

class Sound : public std::enable_shared_from_this<Sound> {
  public:
    // Reads `frames` frames of little-endian signed 16-bit samples ("short"), interleaved when stereo.
    void loadPCMFromByteArray(std::span<const std::uint8_t> bytes, std::uint32_t frames, std::string_view format,
                              bool stereo, double sampleRate) {
        if (format != "short") throw qub::Error("Unsupported PCM format: " + std::string(format));
        if (!std::isfinite(sampleRate) || sampleRate <= 0.0) {
            std::ostringstream text;
            text << "Invalid sample rate: " << sampleRate;
            throw qub::Error(text.str());
        }
        const int channels = stereo ? 2 : 1;
        const std::uint64_t count = std::uint64_t(frames) * std::uint64_t(channels);
        if (count * 2 > bytes.size()) throw qub::Error(qub::UNEXPECTED_END);
        std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
        }
        _samples = std::move(samples);
        _channels = channels;
        _frames = frames;
        _rate = sampleRate;
    }

    [[nodiscard]] int channels() const noexcept { return _channels; }
    [[nodiscard]] std::uint32_t frames() const noexcept { return _frames; }
    [[nodiscard]] double rate() const noexcept { return _rate; }
    [[nodiscard]] std::span<const std::int16_t> samples() const noexcept { return _samples; }
    // Duration in milliseconds.
    [[nodiscard]] double length() const noexcept { return double(_frames) * 1000.0 / _rate; }

    // Starts playing `startTime` milliseconds into the sound (clamped into the sound). The sound must be held by
    // a shared_ptr: the channel keeps it alive.
    std::shared_ptr<SoundChannel> play(double startTime = 0.0) {
        Runtime* runtime = Runtime::current();
        if (runtime == nullptr) throw qub::Error("No application is running to play sounds");
        double frame = std::isfinite(startTime) ? startTime * _rate / 1000.0 : 0.0;
        frame = frame < 0.0 ? 0.0 : frame > double(_frames) ? double(_frames) : frame;
        auto channel = std::make_shared<SoundChannel>(shared_from_this(), _rate, frame);
        runtime->startSound(channel);
        return channel;
    }

  private:
    std::vector<std::int16_t> _samples;
    int _channels = 1;
    std::uint32_t _frames = 0;
    double _rate = 44100.0;
};

} // namespace stage
