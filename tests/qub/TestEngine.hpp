// Boots an engine on the in-memory platform with a small ROM, and scenes that log their life cycle.
#pragma once

#include "qub/Config.hpp"
#include "qub/QUB.hpp"
#include "qub/Scene.hpp"
#include "qub/platforms/memory/MemoryPlatform.hpp"
#include "qub/rom/Rom.hpp"
#include "support/TestRom.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qubtest {

using Log = std::vector<std::string>;

// A mixer that logs its scene's enter (resume) and leave (pause) under the scene's label.
class LogMixer : public qub::platforms::memory::MemoryAudioMixer {
  public:
    explicit LogMixer(Log& log) : log(&log) {}
    Log* log;
    std::string label = "S"; // the scenes the tests do not make themselves: the splash
    void pause() override {
        log->push_back("leave " + label);
        MemoryAudioMixer::pause();
    }
    void resume() override {
        log->push_back("enter " + label);
        MemoryAudioMixer::resume();
    }
};

class LogPlatform : public qub::platforms::memory::MemoryPlatform {
  public:
    Log log;
    std::shared_ptr<qub::audio::IAudioMixer> createAudioMixer() override { return std::make_shared<LogMixer>(log); }
};

// Scenes of three classes; each object is labelled with its class letter and a serial number.
template <char C> class LogScene : public qub::Scene {
  public:
    static constexpr char NAME[] = {'t', 'e', 's', 't', '.', C, '\0'};
    static constexpr std::string_view CLASS_NAME = NAME;
    static inline int made = 0;

    explicit LogScene(qub::QUB& qub) : qub::Scene(qub) {
        label = std::string(1, C) + std::to_string(++made);
        mixer().label = label;
        mixer().log->push_back("new " + label);
    }
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    void init() override { mixer().log->push_back("init " + label); }

    std::string label;

  private:
    LogMixer& mixer() { return dynamic_cast<LogMixer&>(*audioMixer); }
};
using SceneA = LogScene<'A'>;
using SceneB = LogScene<'B'>;
using SceneC = LogScene<'C'>;

// A ROM of four colours (black, red, white, dark grey) and nothing else.
inline std::shared_ptr<qub::rom::Rom> smallRom() { return romOfColors({0x000000, 0xFF0000, 0xFFFFFF, 0x202020}); }

inline qub::Config smallConfig() {
    qub::Config config;
    config.resolution = qub::Resolution::PIXELS(48, 40);
    config.rom = smallRom();
    config.mainScene = qub::sceneClass<SceneA>();
    return config;
}

} // namespace qubtest
