// Listener order, listeners added during a pass, errors raised by a listener and re-entrant emits.
#include "qub/events/Emitter.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
// Source derives from Emitter<int> so the tests have a concrete emitter whose listeners list they
// can read directly.
struct Source : qub::events::Emitter<int> {};
} // namespace

TEST(EmitterTest, CallsListenersInOrderAndTwiceWhenAddedTwice) {
    Source source;
    source.emit(1); // no listeners: nothing happens
    std::vector<std::string> log;
    const auto a = [&](const int& v) { log.push_back("a" + std::to_string(v)); };
    source.listen(a);
    source.listen([&](const int& v) { log.push_back("b" + std::to_string(v)); });
    // Registering the same callable again adds a second entry rather than being ignored, so one
    // emit(7) calls a, then b, then a again, giving a7, b7, a7 in insertion order.
    source.listen(a);
    source.emit(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7", "a7"}));
    EXPECT_EQ(source.listeners.size(), 3u);
}

TEST(EmitterTest, ListenerAddedDuringPassGetsTheSameEvent) {
    Source source;
    std::vector<std::string> log;
    int added = 0;
    // Appending from inside a listener moves the list; the running listener must survive that.
    source.listen([&, big = std::string(200, 'x')](const int& v) {
        // The added < 40 guard caps the appends at 40 in all, so this listener grows the list from
        // 2 to 42 entries during the single emit below.
        for (int i = 0; i < 40 && added < 40; ++i, ++added)
            source.listen(
                [&, i](const int& w) { log.push_back("late" + std::to_string(i) + ":" + std::to_string(w)); });
        // The log line is written after the 40 appends, so "first:3:200" shows the running
        // listener's captured 200-character string was still intact once the list had grown.
        log.push_back("first:" + std::to_string(v) + ":" + std::to_string(big.size()));
    });
    source.listen([&](const int& v) { log.push_back("second:" + std::to_string(v)); });
    source.emit(3);
    ASSERT_EQ(log.size(), 42u);
    EXPECT_EQ(log[0], "first:3:200");
    EXPECT_EQ(log[1], "second:3");
    EXPECT_EQ(log[2], "late0:3");
    // Listeners appended mid-pass run in that same pass, after the ones already there and in the
    // order they were added, each receiving the event value 3.
    EXPECT_EQ(log[41], "late39:3");
}

TEST(EmitterTest, ErrorStopsThePassAndLeavesTheList) {
    Source source;
    std::vector<int> seen;
    source.listen([&](const int& v) { seen.push_back(v); });
    source.listen([](const int& v) {
        if (v == 1) throw std::runtime_error("boom");
    });
    source.listen([&](const int& v) { seen.push_back(-v); });
    // The exception leaves emit at the second listener, so the third never runs and seen holds
    // only 1, not -1.
    EXPECT_THROW(source.emit(1), std::runtime_error);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // The throw removed nothing. With 2 the second listener does not throw, so all three run and
    // append 2 and -2.
    source.emit(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, -2}));
    EXPECT_EQ(source.listeners.size(), 3u);

    // An absent listener is an error at its place in the pass.
    source.listen(nullptr);
    seen.clear();
    EXPECT_THROW(source.emit(4), qub::Error);
    EXPECT_EQ(seen, (std::vector<int>{4, -4}));
}

TEST(EmitterTest, ReentrantEmitRunsToItsEndFirst) {
    Source a, b;
    std::vector<std::string> log;
    a.listen([&](const int& v) {
        log.push_back("a1:" + std::to_string(v));
        // The nested a.emit(1) completes its whole pass first (a1:1, b:11, a2:1). Only then does
        // the outer pass go on with b:10 and a2:0.
        if (v == 0) a.emit(1);
        b.emit(v + 10);
    });
    a.listen([&](const int& v) { log.push_back("a2:" + std::to_string(v)); });
    b.listen([&](const int& v) { log.push_back("b:" + std::to_string(v)); });
    a.emit(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a1:0", "a1:1", "b:11", "a2:1", "b:10", "a2:0"}));
}
