// The handlers do only what is safe inside a signal handler: set lock-free atomics, arm a timer, write and _exit. The
// watchdog ends the process with _exit, past exit handlers and destructors, since whatever kept the loop from
// closing the window in time may be holding them up too.
#include "stage/StopSignals.hpp"

#include "qub/Error.hpp"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <pthread.h>
#include <sched.h>
#include <sys/time.h>
#include <unistd.h>

namespace stage {

namespace {

// Flags that a handler on any thread and the thread that owns the instance both use; lock-free atomics are
// what a signal handler may touch.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);
std::atomic<bool> stopRequested{false};
std::atomic<bool> installed{false};
// Raised before the watchdog goes: a stop handler that starts after it arms nothing. It stays raised until the
// next instance has its watchdog, for a handler dispatched before the signals were given back that has not
// started yet.
std::atomic<bool> closing{true};
// Stop handlers past their look at `closing`, on whichever threads they run.
std::atomic<int> arming{0};
// The one instance's watchdog: set before `closing` falls, and read by a handler only after it saw it fallen.
timer_t watchdog{};
bool haveWatchdog = false;

void armWatchdog() {
    constexpr long seconds = StopSignals::GRACE_MS / 1000;
    constexpr long microseconds = StopSignals::GRACE_MS % 1000 * 1000;
    if (haveWatchdog) {
        itimerspec due{};
        due.it_value.tv_sec = seconds;
        due.it_value.tv_nsec = microseconds * 1000;
        timer_settime(watchdog, 0, &due, nullptr);
    } else {
        // The process's real-time interval timer, the one alarm() sets, but to the microsecond, so that the grace is
        // the same without a timer of our own. Setting it is a bare system call here, as alarm() is.
        itimerval due{};
        due.it_value.tv_sec = seconds;
        due.it_value.tv_usec = microseconds;
        setitimer(ITIMER_REAL, &due, nullptr);
    }
}

extern "C" void onStop(int) {
    if (stopRequested.exchange(true)) _exit(0);
    const int saved = errno;
    arming.fetch_add(1);
    if (!closing.load()) armWatchdog();
    arming.fetch_sub(1);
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
    if (installed.exchange(true)) throw qub::Error("Stop signals are already taken");
    stopRequested = false;
    sigevent expiry{};
    expiry.sigev_notify = SIGEV_SIGNAL;
    expiry.sigev_signo = SIGALRM;
    haveWatchdog = timer_create(CLOCK_MONOTONIC, &expiry, &watchdog) == 0;
    closing = false;
    take(SIGALRM, onWatchdog, _oldAlarm);
    take(SIGINT, onStop, _oldInt);
    take(SIGTERM, onStop, _oldTerm);
}

StopSignals::~StopSignals() {
    // This thread takes none of the three meanwhile: one that arrives goes to another thread, or waits here for
    // the handler it finds once they are given back.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGALRM);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &signals, &before);
    sigaction(SIGTERM, &_oldTerm, nullptr);
    sigaction(SIGINT, &_oldInt, nullptr);
    // A stop handler that was under way on another thread when its signal was given back is let finish with the
    // watchdog before the watchdog goes; one that starts later sees `closing` and leaves it alone.
    closing = true;
    while (arming.load() != 0) sched_yield();
    if (haveWatchdog) {
        timer_delete(watchdog);
    } else {
        itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
    }
    haveWatchdog = false;
    // A watchdog that expired just before it went may have left its signal pending, to be taken by whatever
    // handled SIGALRM before: ignoring a signal discards it wherever it is pending.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGALRM, &ignore, nullptr);
    sigaction(SIGALRM, &_oldAlarm, nullptr);
    installed = false;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

bool StopSignals::requested() noexcept { return stopRequested.load(); }

} // namespace stage
