// Timed callbacks on a clock of their own, advanced only by update. Due events are called in the order
// they were added, at most once per update, and rescheduled from their due time so they never drift.
#pragma once

#include "qub/Updateable.hpp"
#include "qub/timeline/TimelineEvent.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace qub::timeline {

class Timeline : public Updateable {
  public:
    using EventPtr = std::shared_ptr<TimelineEvent>;

    Timeline() = default;

    EventPtr add(double interval, int repeats, TimelineEvent::Callback callback);
    EventPtr after(double delay, TimelineEvent::Callback callback);
    EventPtr every(double interval, TimelineEvent::Callback callback, int repeats = -1, bool immediate = false);
    // An event that is not scheduled (expired, cancelled, null) changes nothing.
    void cancel(const EventPtr& event);
    void update(double step) override;

    [[nodiscard]] double totalTime() const { return _totalTime; }
    [[nodiscard]] const std::vector<EventPtr>& events() const { return _events; }

  private:
    void removeAt(std::size_t index);

    double _totalTime = 0.0;
    std::vector<EventPtr> _events;
    // Position of the event the running pass is at; removals before it move it back so none is skipped.
    std::ptrdiff_t _walkPos = -1;
};

} // namespace qub::timeline
