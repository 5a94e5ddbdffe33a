// One callback scheduled on a timeline.
#pragma once

#include <functional>

namespace qub::timeline {

class TimelineEvent {
  public:
    // The callback receives the lag: how late the call is, in seconds.
    using Callback = std::function<void(double)>;

    explicit TimelineEvent(double interval = 1.0, int repeats = 1, Callback callback = {})
        : interval(interval), repeats(repeats), callback(std::move(callback)) {}

    double interval;
    // Calls still to come; any negative value repeats without limit.
    int repeats;
    Callback callback;
    double runAt = 0.0;
};

} // namespace qub::timeline
