// The frame loop and the sound mix live here, shared by both drivers, so that the headless driver runs the very
// code the window runs.
#include "stage/Application.hpp"

#include "qub/Error.hpp"
#include "stage/Event.hpp"

#include <algorithm>

namespace stage {

namespace {

// Without an output device the sounds still advance in time, at this nominal rate.
constexpr int SILENT_RATE = 48000;
// The audio queue is kept about this many frames deep: enough to ride out a late frame, short enough to keep
// sounds in step with the picture.
constexpr std::int64_t QUEUED_FRAMES = 3;

} // namespace

Application::Application(std::unique_ptr<Driver> driver) : _driver(std::move(driver)) {
    if (!_driver) throw qub::Error("An application needs a driver");
    if (Runtime::current() != nullptr) throw qub::Error("An application is already running");
    _start = _driver->now();
    Runtime::current() = this;
}

Application::~Application() {
    while (!_kept.empty()) _kept.pop_back();
    if (Runtime::current() == this) Runtime::current() = nullptr;
}

Window& Application::createWindow(const WindowAttributes& attributes) {
    if (_window) throw qub::Error("The application already has a window");
    auto window = std::make_unique<Window>(attributes);
    Stage& stage = *window->stage();
    stage.setColor(attributes.context.background.value_or(0xFFFFFF));
    stage.setFrameRate(attributes.frameRate > 0 ? attributes.frameRate : 60);
    stage.setFullscreen(attributes.fullscreen);
    _driver->openWindow(attributes, stage);
    _window = std::move(window);
    return *_window;
}

std::int64_t Application::framePeriod() const noexcept {
    const double fps = _window ? _window->stage()->frameRate() : 60.0;
    return static_cast<std::int64_t>(1e9 / (fps > 0.0 ? fps : 60.0));
}

int Application::exec() {
    if (!_window) throw qub::Error("The application has no window");
    Stage& stage = *_window->stage();
    _running = true;
    std::int64_t next = _driver->now();
    while (_running) {
        const std::int64_t wait = next - _driver->now();
        if (!_driver->pumpEvents(stage, std::max<std::int64_t>(wait, 0))) break;
        if (!_running) break;
        if (_driver->now() < next) continue;
        runFrame();
        next += framePeriod();
        // After a stall the frames it cost are dropped, not caught up in a burst.
        next = std::max(next, _driver->now());
    }
    _running = false;
    return _exitCode.value_or(0);
}

void Application::runFrame() {
    if (!_window) throw qub::Error("The application has no window");
    Stage& stage = *_window->stage();
    mixAudio();
    _mixer.deliverCompletions();
    stage.dispatchEvent(Event{Event::ENTER_FRAME});
    _driver->present(stage);
}

void Application::stepFrames(int frames) {
    if (!_window) throw qub::Error("The application has no window");
    for (int i = 0; i < frames && !_exitCode; ++i) {
        _driver->pumpEvents(*_window->stage(), framePeriod());
        runFrame();
    }
}

void Application::mixAudio() {
    const int rate = _driver->audioRate();
    if (rate <= 0) {
        // No device: advance by the clock, so that sounds take their time and complete.
        const std::int64_t due = (_driver->now() - _start) / 1000 * SILENT_RATE / 1000000;
        _mixer.advance(due - _silentFrames, SILENT_RATE);
        _silentFrames = std::max(_silentFrames, due);
        return;
    }
    const double fps = _window->stage()->frameRate();
    const std::int64_t target = static_cast<std::int64_t>(QUEUED_FRAMES * rate / (fps > 0.0 ? fps : 60.0));
    const std::int64_t want = target - _driver->queuedAudioFrames();
    if (want <= 0) return;
    _audio.resize(static_cast<std::size_t>(want) * 2);
    _mixer.mix(_audio, rate);
    _driver->queueAudio(_audio);
}

std::int32_t Application::getTimer() {
    const std::int64_t ms = (_driver->now() - _start) / 1000000;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms)));
}

void Application::startSound(std::shared_ptr<SoundChannel> channel) { _mixer.add(std::move(channel)); }

void Application::exit(int code) {
    _exitCode = code;
    _running = false;
    _driver->exit(code);
}

} // namespace stage
