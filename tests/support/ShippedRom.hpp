// The game's own ROM image, decoded from the text compiled into the program, and an engine booted on it
// on the in-memory platform, for tests of the game's systems and scenes.
#pragma once

#include "GameConfig.hpp"
#include "qub/Config.hpp"
#include "qub/QUB.hpp"
#include "qub/audio/IAudioBuffer.hpp"
#include "qub/audio/IAudioMixer.hpp"
#include "qub/platforms/memory/MemoryPlatform.hpp"
#include "qub/rom/Rom.hpp"
#include "support/PlainScene.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qubtest {

inline std::vector<std::uint8_t> shippedRomBytes() { return decodeRomText(shippedRomText()); }

inline std::shared_ptr<qub::rom::Rom> shippedRom() { return qub::rom::Rom::fromBytes(shippedRomBytes(), true); }

// The in-memory platform with mixers that log every sound started, so tests can tell what was heard.
class SoundLogPlatform : public qub::platforms::memory::MemoryPlatform {
  public:
    std::shared_ptr<std::vector<std::shared_ptr<qub::audio::IAudioBuffer>>> started =
        std::make_shared<std::vector<std::shared_ptr<qub::audio::IAudioBuffer>>>();

    class Mixer : public qub::platforms::memory::MemoryAudioMixer {
      public:
        explicit Mixer(std::shared_ptr<std::vector<std::shared_ptr<qub::audio::IAudioBuffer>>> log)
            : log(std::move(log)) {}
        std::shared_ptr<std::vector<std::shared_ptr<qub::audio::IAudioBuffer>>> log;
        std::shared_ptr<qub::audio::AudioChannel> play(std::shared_ptr<qub::audio::IAudioBuffer> buffer,
                                                       bool loop = false) override {
            log->push_back(buffer);
            return MemoryAudioMixer::play(std::move(buffer), loop);
        }
    };
    std::shared_ptr<qub::audio::IAudioMixer> createAudioMixer() override { return std::make_shared<Mixer>(started); }
};

struct ShippedEngine {
    std::shared_ptr<SoundLogPlatform> platform;
    std::unique_ptr<qub::QUB> qub;

    // The ROM names of the sounds started so far, in order.
    [[nodiscard]] std::vector<std::string> sounds() const {
        std::vector<std::string> names;
        for (const auto& buffer : *platform->started) {
            std::string name = "?";
            for (const auto& [n, b] : qub->rom->audioBuffers)
                if (b == buffer) name = n;
            names.push_back(name);
        }
        return names;
    }
    // How often one sound was started so far.
    [[nodiscard]] int count(const std::string& sound) const {
        int n = 0;
        for (const auto& name : sounds()) n += name == sound;
        return n;
    }
};

// A 256 x 320 engine on the shipped ROM whose main scene draws nothing; the game's scenes are set on it by
// the tests. Each call decodes a fresh ROM, so the engines' sound buffers do not mix.
inline ShippedEngine bootShipped(std::vector<qub::FeatureClass> features = {}) {
    qub::Config config;
    config.resolution = qub::Resolution::PIXELS(256, 320);
    config.rom = shippedRom();
    config.mainScene = qub::sceneClass<PlainScene>();
    config.features = std::move(features);
    ShippedEngine booted;
    booted.platform = std::make_shared<SoundLogPlatform>();
    booted.qub = qub::QUB::boot(booted.platform, std::move(config));
    return booted;
}

} // namespace qubtest
