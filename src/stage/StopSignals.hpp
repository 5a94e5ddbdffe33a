// SIGINT and SIGTERM ask the window to close, as the window system's close button does. A signal handler can only
// raise a flag for the frame loop to read, which a loop stuck elsewhere never reads: so the first signal also starts
// a watchdog, and the watchdog's expiry or a second signal end the process at once, with the same status 0.
#pragma once

#include <csignal>

namespace stage {

class StopSignals {
  public:
    // How long an orderly end may take after the first signal before the process is ended without it.
    static constexpr long GRACE_MS = 900;

    // Takes SIGINT and SIGTERM over from whatever handled them, but for one the process ignores; one instance at a
    // time.
    StopSignals();
    // Gives the signals back and stops a running watchdog, without a race against a handler running on another
    // thread meanwhile; a watchdog signal already raised is dropped, not passed to whatever handled it before.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether a stop signal arrived since this instance was made.
    [[nodiscard]] static bool requested() noexcept;

  private:
    struct sigaction _oldInt {};
    struct sigaction _oldTerm {};
    struct sigaction _oldAlarm {};
};

} // namespace stage
