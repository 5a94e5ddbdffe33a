// The handlers do only what is safe inside a signal handler: set a flag, arm a POSIX timer, write and _exit. The
// watchdog ends the process with _exit, past exit handlers and destructors, since whatever kept the loop from
// closing the window in time may be holding them up too.
#include "stage/StopSignals.hpp"

#include "qub/Error.hpp"

#include <cerrno>
#include <unistd.h>

namespace stage {

namespace {

volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t installed = 0;
timer_t watchdog{};
bool haveWatchdog = false;

extern "C" void onStop(int) {
    if (stopRequested != 0) _exit(0);
    stopRequested = 1;
    const int saved = errno;
    if (haveWatchdog) {
        itimerspec due{};
        due.it_value.tv_sec = StopSignals::GRACE_MS / 1000;
        due.it_value.tv_nsec = StopSignals::GRACE_MS % 1000 * 1000000;
        timer_settime(watchdog, 0, &due, nullptr);
    } else {
        alarm(1);
    }
    errno = saved;
}

extern "C" void onWatchdog(int) {
    static constexpr char line[] = "The window did not close in time after a stop signal; ending without closing it\n";
    if (write(STDERR_FILENO, line, sizeof line - 1) < 0) {
        // Nothing to be done: the process ends either way.
    }
    _exit(0);
}

// A signal that the process was started ignoring stays ignored: a shell starts background jobs so, that the
// terminal's Ctrl+C reaches only the job in front.
void take(int signal, void (*handler)(int), struct sigaction& old) {
    sigaction(signal, nullptr, &old);
    if (signal != SIGALRM && old.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

} // namespace

StopSignals::StopSignals() {
    if (installed != 0) throw qub::Error("Stop signals are already taken");
    stopRequested = 0;
    sigevent expiry{};
    expiry.sigev_notify = SIGEV_SIGNAL;
    expiry.sigev_signo = SIGALRM;
    _haveWatchdog = timer_create(CLOCK_MONOTONIC, &expiry, &_watchdog) == 0;
    watchdog = _watchdog;
    haveWatchdog = _haveWatchdog;
    installed = 1;
    take(SIGALRM, onWatchdog, _oldAlarm);
    take(SIGINT, onStop, _oldInt);
    take(SIGTERM, onStop, _oldTerm);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &_oldTerm, nullptr);
    sigaction(SIGINT, &_oldInt, nullptr);
    if (_haveWatchdog) {
        timer_delete(_watchdog);
    } else {
        alarm(0);
    }
    sigaction(SIGALRM, &_oldAlarm, nullptr);
    haveWatchdog = false;
    installed = 0;
}

bool StopSignals::requested() noexcept { return stopRequested != 0; }

} // namespace stage
