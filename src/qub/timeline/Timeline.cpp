// The pass over due events. Callbacks may add, cancel and reschedule events of this very timeline.
#include "qub/timeline/Timeline.hpp"

#include "qub/Error.hpp"

#include <algorithm>
#include <cstdint>

namespace qub::timeline {

Timeline::EventPtr Timeline::add(double interval, int repeats, TimelineEvent::Callback callback) {
    auto event = std::make_shared<TimelineEvent>(interval, repeats, std::move(callback));
    event->runAt = interval + _totalTime;
    _events.push_back(event);
    return event;
}

Timeline::EventPtr Timeline::after(double delay, TimelineEvent::Callback callback) {
    return add(delay, 1, std::move(callback));
}

Timeline::EventPtr Timeline::every(double interval, TimelineEvent::Callback callback, int repeats, bool immediate) {
    if (immediate) {
        if (!callback) throw Error("Timeline event has no callback");
        callback(0.0);
        // Stays negative (unlimited) for -1; INT_MIN is kept rather than overflowing.
        if (repeats > INT32_MIN) --repeats;
    }
    return add(interval, repeats, std::move(callback));
}

void Timeline::removeAt(std::size_t index) {
    _events.erase(_events.begin() + static_cast<std::ptrdiff_t>(index));
    if (_walkPos >= 0 && static_cast<std::ptrdiff_t>(index) <= _walkPos) --_walkPos;
}

void Timeline::cancel(const EventPtr& event) {
    const auto it = std::find(_events.begin(), _events.end(), event);
    if (it != _events.end()) removeAt(static_cast<std::size_t>(it - _events.begin()));
}

void Timeline::update(double step) {
    // A nested update from a callback runs its own pass; the outer one resumes where it was.
    struct WalkGuard {
        std::ptrdiff_t& pos;
        std::ptrdiff_t saved;
        ~WalkGuard() { pos = saved; }
    } guard{_walkPos, _walkPos};

    for (_walkPos = 0; _walkPos >= 0 && static_cast<std::size_t>(_walkPos) < _events.size(); ++_walkPos) {
        const EventPtr event = _events[static_cast<std::size_t>(_walkPos)];
        if (!(event->runAt <= _totalTime)) continue;
        const double lag = _totalTime - event->runAt;
        if (!event->callback) throw Error("Timeline event has no callback");
        // Called through a copy: a callback may replace its own event's callback while it runs.
        const TimelineEvent::Callback callback = event->callback;
        callback(lag);
        if (event->repeats >= 0) {
            --event->repeats;
            if (event->repeats <= 0) {
                cancel(event);
                continue;
            }
        }
        event->runAt = (event->interval + _totalTime) - lag;
    }
    _totalTime = step + _totalTime;
}

} // namespace qub::timeline
