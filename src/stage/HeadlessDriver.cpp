// The headless twin of the SDL driver: the same events on the same stage, with a clock that the caller moves.
#include "stage/HeadlessDriver.hpp"

#include "qub/Error.hpp"
#include "stage/Event.hpp"
#include "stage/Stage.hpp"

#include <algorithm>

namespace stage {

void HeadlessDriver::openWindow(const WindowAttributes& attributes, Stage& stage) {
    _stage = &stage;
    stage.setSize(attributes.width, attributes.height);
}

// No real wait happens: the timeout is added to the clock, with negative values counted as zero.
// After requestClose it returns false and the clock stays put.
bool HeadlessDriver::pumpEvents(Stage&, std::int64_t timeoutNs) {
    if (_closeRequested) return false;
    _now += std::max<std::int64_t>(timeoutNs, 0);
    return true;
}

void HeadlessDriver::present(const Stage&) { ++_presented; }

std::int64_t HeadlessDriver::queuedAudioFrames() {
    // The device plays its queue in real time by this driver's clock.
    const std::int64_t played = (_now - _drainedAt) * _audioRate / 1000000000;
    if (played > 0) {
        _drainedAt += played * 1000000000 / _audioRate;
        _queued = std::max<std::int64_t>(0, _queued - played);
    }
    // An empty queue keeps its drain point at the clock, so idle time is not taken off frames
    // queued later.
    if (_queued == 0) _drainedAt = _now;
    return _queued;
}

void HeadlessDriver::queueAudio(std::span<const std::int16_t> frames) {
    // Each stereo frame is two interleaved samples.
    _queued += static_cast<std::int64_t>(frames.size() / 2);
    // One minute of samples is recorded; frames beyond it still count as queued but are not kept.
    const std::size_t cap = static_cast<std::size_t>(_audioRate) * 2 * 60;
    const std::size_t room = cap > _played.size() ? cap - _played.size() : 0;
    _played.insert(_played.end(), frames.begin(),
                   frames.begin() + static_cast<std::ptrdiff_t>(std::min(room, frames.size())));
}

namespace {

// Input injected before openWindow has no stage to reach and throws.
Stage& need(Stage* stage) {
    if (stage == nullptr) throw qub::Error("The headless driver has no window yet");
    return *stage;
}

const char* buttonEvent(int button, bool down) {
    switch (button) {
    case 1:
        return down ? Event::MIDDLE_MOUSE_DOWN : Event::MIDDLE_MOUSE_UP;
    case 2:
        return down ? Event::RIGHT_MOUSE_DOWN : Event::RIGHT_MOUSE_UP;
    default:
        return down ? Event::MOUSE_DOWN : Event::MOUSE_UP;
    }
}

} // namespace

void HeadlessDriver::keyDown(int keyCode, int charCode) {
    need(_stage).dispatchEvent(Event::key(Event::KEY_DOWN, keyCode, charCode));
}

void HeadlessDriver::keyUp(int keyCode) { need(_stage).dispatchEvent(Event::key(Event::KEY_UP, keyCode, 0)); }

void HeadlessDriver::mouseMove(double x, double y) {
    need(_stage).dispatchEvent(Event::mouse(Event::MOUSE_MOVE, x, y));
}

void HeadlessDriver::mouseDown(double x, double y, int button) {
    need(_stage).dispatchEvent(Event::mouse(buttonEvent(button, true), x, y));
}

void HeadlessDriver::mouseUp(double x, double y, int button) {
    need(_stage).dispatchEvent(Event::mouse(buttonEvent(button, false), x, y));
}

// The size is set before "resize" is dispatched, so listeners read the new size.
void HeadlessDriver::resize(int width, int height) {
    Stage& s = need(_stage);
    s.setSize(width, height);
    s.dispatchEvent(Event{Event::RESIZE});
}

} // namespace stage
