// The running program: its metadata, its window, the frame loop at the window's frame rate, the sound mix, the
// millisecond clock and process exit. One application exists at a time; it registers itself as the Runtime.
#pragma once

#include "stage/Driver.hpp"
#include "stage/Runtime.hpp"
#include "stage/SoundMixer.hpp"
#include "stage/Window.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace stage {

class Application : public Runtime {
  public:
    explicit Application(std::unique_ptr<Driver> driver);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    std::map<std::string, std::string> meta;

    // Null until createWindow.
    [[nodiscard]] Window* window() const noexcept { return _window.get(); }
    [[nodiscard]] Driver& driver() const noexcept { return *_driver; }
    [[nodiscard]] SoundMixer& mixer() noexcept { return _mixer; }

    // Opens the one window; its stage gets the drawable size, the background colour and the frame rate.
    Window& createWindow(const WindowAttributes& attributes);

    // Runs frames at the window's frame rate until the window is closed (result 0) or exit() is called (its code).
    // Between frames it sleeps in the driver's wait; a stall is not made up for with a burst of frames.
    int exec();

    // One frame: the sound mix, completions, "enterFrame" on the stage, then presentation.
    void runFrame();

    // Runs `frames` frames, each after waiting one frame period for input (the headless clock just moves on).
    void stepFrames(int frames);

    // The frame period in nanoseconds.
    [[nodiscard]] std::int64_t framePeriod() const noexcept;

    [[nodiscard]] std::int32_t getTimer() override;
    void startSound(std::shared_ptr<SoundChannel> channel) override;
    void exit(int code) override;

    // The code given to exit(), once it was called and the driver did not end the process.
    [[nodiscard]] std::optional<int> exitCode() const noexcept { return _exitCode; }

    // Keeps an object alive as long as the application: the program's engine, which nothing on the display list
    // can own without a cycle (the engine's back end holds the document object). Released last first, before the
    // window closes.
    void keep(std::shared_ptr<void> object) { _kept.push_back(std::move(object)); }

  private:
    void mixAudio();

    std::unique_ptr<Driver> _driver;
    std::unique_ptr<Window> _window;
    SoundMixer _mixer;
    std::vector<std::int16_t> _audio;
    std::int64_t _start;
    std::int64_t _silentFrames = 0;
    bool _running = false;
    std::optional<int> _exitCode;
    std::vector<std::shared_ptr<void>> _kept;
};

} // namespace stage
