// The stop signals' watchdog: taken down without leaving its signal behind, and the same grace without a
// timer of its own. Each case runs in a child process, whose signals and timers it may spoil.
#include "stage/StopSignals.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

using stage::StopSignals;

namespace {

volatile std::sig_atomic_t oldHandlerRan = 0;
extern "C" void oldHandler(int) { oldHandlerRan = 1; }

void block(int how, int signal) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(how, &set, nullptr);
}

} // namespace

// A watchdog signal raised as the instance goes (here held back until then) reaches neither the default action,
// which would end the process by SIGALRM, nor the handler given back.
TEST(StopSignals, AWatchdogSignalLeftAtTeardownIsDropped) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (void (*before)(int) : {SIG_DFL, oldHandler}) {
        EXPECT_EXIT(
            {
                struct sigaction given {};
                given.sa_handler = before;
                sigemptyset(&given.sa_mask);
                sigaction(SIGALRM, &given, nullptr);
                block(SIG_BLOCK, SIGALRM);
                {
                    const StopSignals signals;
                    std::raise(SIGALRM);
                }
                struct sigaction after {};
                sigaction(SIGALRM, nullptr, &after);
                block(SIG_UNBLOCK, SIGALRM);
                std::_Exit(after.sa_handler == before && oldHandlerRan == 0 ? 7 : 1);
            },
            testing::ExitedWithCode(7), "");
    }
}

// Without a timer of its own (none can be made once no signal may be queued) the watchdog takes the process's
// interval timer, for the same grace.
TEST(StopSignals, WithoutATimerOfItsOwnTheWatchdogGivesTheSameGrace) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const rlimit none{};
            setrlimit(RLIMIT_SIGPENDING, &none);
            const StopSignals signals;
            std::raise(SIGINT);
            itimerval left{};
            getitimer(ITIMER_REAL, &left);
            const long us = left.it_value.tv_sec * 1000000L + left.it_value.tv_usec;
            std::fprintf(stderr, "armed for %ld us\n", us);
            if (us <= 0 || us > StopSignals::GRACE_MS * 1000) std::_Exit(1);
            for (;;) pause();
        },
        testing::ExitedWithCode(0), "armed for [0-9]+ us\n.*did not close in time");
}
