// The whole game as the program starts it (the shipped ROM, the features, the splash, the main menu), on the
// headless driver, stepped at exactly 1/60 s a frame, with input injected as the window would deliver it and
// the frame, the speech and the sounds read back.
#pragma once

#include "ApplicationMain.hpp"
#include "DocumentClass.hpp"
#include "Game.hpp"
#include "qub/QUB.hpp"
#include "qub/Random.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/platforms/openfl/AudioBuffer.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/text/Textmap.hpp"
#include "stage/HeadlessDriver.hpp"
#include "stage/SoundChannel.hpp"
#include "support/TextRead.hpp"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qubtest {

class GameDriver {
  public:
    // Rate at which the sound mix is advanced, so that sounds end as they would with a device.
    static constexpr int AUDIO_RATE = 44100;

    explicit GameDriver(std::uint64_t seed) {
        qub::seedRandom(seed);
        ApplicationMain::Host host;
        auto driver = std::make_unique<stage::HeadlessDriver>();
        _driver = driver.get();
        host.driver = std::move(driver);
        host.warnings = &_warnings;
        _running = ApplicationMain::build(nullptr, std::move(host));
        _running.application->mixer().onAdd = [this](const stage::SoundChannel& channel) {
            sounds.push_back(nameOf(channel.sound()));
            soundFrames.push_back(frameCount);
        };
    }

    // Names of the sounds started so far, and the frame each started in.
    std::vector<std::string> sounds;
    std::vector<int> soundFrames;
    // Frames stepped so far.
    int frameCount = 0;

    [[nodiscard]] qub::QUB& engine() const { return *_running.document->engine(); }
    [[nodiscard]] stage::HeadlessDriver& window() const { return *_driver; }
    [[nodiscard]] std::string sceneName() const { return std::string(engine().scene()->className()); }
    [[nodiscard]] std::shared_ptr<Game> game() const { return std::dynamic_pointer_cast<Game>(engine().scene()); }

    // One frame of exactly 1/60 s: the engine's update and render, then the sound mix moves on by as much.
    void frame() {
        engine().update(1.0 / 60);
        engine().render();
        auto& mixer = _running.application->mixer();
        mixer.advance(AUDIO_RATE / 60, AUDIO_RATE);
        mixer.deliverCompletions();
        ++frameCount;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until the current scene is of the class named, at most `limit`; false when it never came.
    bool until(const std::string& scene, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (sceneName() == scene) return true;
            frame();
        }
        return sceneName() == scene;
    }

    // A key pressed and released, with the character it types (0 for none).
    void key(int keyCode, int charCode = 0) {
        _driver->keyDown(keyCode, charCode);
        _driver->keyUp(keyCode);
    }
    // The pointer to a frame-buffer pixel: the window is 800 x 600 and shows the 256 x 320 frame scaled by
    // 600 / 320 and centred, so a pixel's centre is at 160 + (x + 0.5) * 1.875, (y + 0.5) * 1.875.
    void pointTo(int x, int y) { _driver->mouseMove(windowX(x), windowY(y)); }
    void click(int x, int y, int button = 0) {
        pointTo(x, y);
        _driver->mouseDown(windowX(x), windowY(y), button);
        _driver->mouseUp(windowX(x), windowY(y), button);
    }

    [[nodiscard]] int pixel(int x, int y) const { return engine().frameBuffer->getIndex(x, y); }
    // Mission control's speech (rows 30 on, joined), or "" outside the game.
    [[nodiscard]] std::u16string speech() const {
        const auto g = game();
        if (!g || !g->speachText) return u"";
        const auto& font = *engine().rom->fonts.at("russian");
        std::u16string text;
        for (int y = 30; y < g->speachText->vTiles; ++y) {
            const auto row = rowText(*g->speachText, font, y);
            if (!row.empty()) text += (text.empty() ? u"" : u" ") + row;
        }
        return text;
    }
    [[nodiscard]] std::string warnings() const { return _warnings.str(); }

  private:
    static double windowX(int x) { return 160 + (x + 0.5) * 1.875; }
    static double windowY(int y) { return (y + 0.5) * 1.875; }

    [[nodiscard]] std::string nameOf(const stage::Sound& sound) const {
        for (const auto& [name, buffer] : engine().rom->audioBuffers) {
            const auto* own = dynamic_cast<const qub::platforms::openfl::AudioBuffer*>(buffer.get());
            if (own && own->sound.get() == &sound) return name;
        }
        return "?";
    }

    std::ostringstream _warnings;
    stage::HeadlessDriver* _driver = nullptr;
    ApplicationMain::Running _running;
};

} // namespace qubtest
