// Timelines: due times against the clock before the step, lags, repeats, and lists changed by callbacks.
#include "qub/timeline/Timeline.hpp"

#include "qub/Error.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qub::timeline::Timeline;

// Each update fires a repeating event at most once, however many periods the step covers. With a
// period of 0.1 and steps of 0.25, the first update sees a clock of 0 and fires nothing; the
// second sees 0.25 against a due time of 0.1 (lag 0.15); the third sees 0.5 against 0.2 (lag 0.3).
// So the lag grows by 0.15 on every update.
TEST(TimelineTest, EveryUnderLongerStepsIsCalledOncePerUpdateWithGrowingLag) {
    Timeline t;
    std::vector<double> lags;
    t.every(0.1, [&](double lag) { lags.push_back(lag); });
    // The first entry is empty because due times are compared with the clock before the step,
    // which is still 0 on the first update.
    const std::vector<std::vector<double>> expected = {
        {}, {0.15}, {0.15, 0.3}, {0.15, 0.3, 0.45}, {0.15, 0.3, 0.45, 0.6}};
    for (const auto& want : expected) {
        t.update(0.25);
        ASSERT_EQ(lags.size(), want.size()) << "at clock " << t.totalTime();
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(lags[i], want[i], 1e-9) << i;
    }
    // Five updates of 0.25 each bring the clock to 1.25.
    EXPECT_DOUBLE_EQ(t.totalTime(), 1.25);
}

TEST(TimelineTest, DueWhenNotLaterThanTheClockBeforeTheStep) {
    const struct {
        const char* what;
        double delay;
        std::vector<double> steps;
        // Only the first steps.size() entries are read, so the shorter cases leave the rest
        // zeroed.
        int callsAfterEach[4];
    } cases[] = {
        {"after(0) runs at the next update", 0.0, {0.0, 0.0}, {1, 1}},
        {"the step of an update does not count", 1.0, {1.0, 0.0, 0.0}, {0, 1, 1}},
        {"60 fps needs a full second of earlier steps", 0.05, {0.02, 0.02, 0.02, 0.02}, {0, 0, 0, 1}},
        {"negative delays are due at once", -1.0, {0.5}, {1}},
    };
    for (const auto& c : cases) {
        Timeline t;
        int calls = 0;
        // The lag must not go negative, even for the negative delay, which is already overdue when
        // the first update runs.
        t.after(c.delay, [&](double lag) {
            ++calls;
            EXPECT_GE(lag, 0.0) << c.what;
        });
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            t.update(c.steps[i]);
            EXPECT_EQ(calls, c.callsAfterEach[i]) << c.what << ", update " << i;
        }
        // A one-shot event leaves the list once it has fired.
        EXPECT_TRUE(t.events().empty()) << c.what;
    }
}

TEST(TimelineTest, RepeatsCountDownAndImmediateCallsFirst) {
    Timeline t;
    std::vector<double> at;
    auto e = t.every(
        1.0, [&](double) { at.push_back(t.totalTime()); }, 3);
    for (int i = 0; i < 8; ++i) t.update(0.5);
    // The recorded times are whole seconds: a callback sees the clock as it was before the step
    // that fired it. Three repeats are used up well before the eight updates end.
    EXPECT_EQ(at, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_TRUE(t.events().empty());
    t.cancel(e); // already expired: nothing happens
    EXPECT_TRUE(t.events().empty());

    Timeline u;
    std::vector<double> lags;
    // A repeat count of -1 with the immediate flag calls the callback at once with lag 0. The
    // count then drops to -2 and the event keeps repeating.
    u.every(
        1.0, [&](double lag) { lags.push_back(lag); }, -1, true);
    ASSERT_EQ(lags, (std::vector<double>{0.0}));
    ASSERT_EQ(u.events().size(), 1u);
    EXPECT_EQ(u.events()[0]->repeats, -2);
    for (int i = 0; i < 10; ++i) u.update(0.5);
    // The ten updates see clocks of 0 to 4.5 before their steps, so the due times 1, 2, 3 and 4
    // each fire once.
    EXPECT_EQ(lags.size(), 1u + 4u); // due at 1, 2, 3, 4 on a clock that reached 4.5 before the last step
}

TEST(TimelineTest, CallbacksChangingTheListNeitherSkipNorRepeatEvents) {
    Timeline t;
    std::vector<std::string> log;
    Timeline::EventPtr b, c, d;
    t.after(1.0, [&](double) {
        log.push_back("a");
        t.cancel(b); // before the walk reaches it: never examined
        // An event added during the pass with delay 0 is reached later in the same pass. It fires
        // with lag 0, so its entry reads late:0.000000.
        t.add(0.0, 1, [&](double lag) { log.push_back("late:" + std::to_string(lag)); });
    });
    b = t.after(1.0, [&](double) { log.push_back("b"); });
    c = t.every(1.0, [&](double) {
        log.push_back("c");
        t.cancel(c); // its own event: expiry and rescheduling touch only the detached event
    });
    d = t.after(1.0, [&](double) { log.push_back("d"); });
    // The clock before this step is 0, so none of the events due at 1.0 fires yet.
    t.update(1.0);
    EXPECT_TRUE(log.empty());
    t.update(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d", "late:0.000000"}));
    EXPECT_TRUE(t.events().empty());
    t.update(5.0);
    EXPECT_EQ(log.size(), 4u);
}

TEST(TimelineTest, ACallbackMayReplaceItsOwnCallback) {
    Timeline t;
    std::vector<std::string> log;
    Timeline::EventPtr e;
    // The capture is long enough to live on the heap, so a freed closure would show under the sanitizers.
    const std::string name(64, 'x');
    e = t.every(1.0, [&, name](double) {
        // The new callback takes effect only from the next firing; the running closure keeps its
        // own capture until it returns.
        e->callback = [&](double) { log.push_back("second"); };
        log.push_back(name.substr(0, 5)); // still reads its own capture after the replacement
    });
    t.update(1.0);
    t.update(1.0);
    t.update(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"xxxxx", "second"}));
}

TEST(TimelineTest, ExpiringEventsEarlierInTheListDoNotHideLaterOnes) {
    Timeline t;
    std::vector<int> order;
    // Events 0, 2 and 4 have delay 0 and fire on the first update; 1 and 3 wait for 10.
    for (int i = 0; i < 5; ++i) t.after(i % 2 == 0 ? 0.0 : 10.0, [&order, i](double) { order.push_back(i); });
    t.every(
        0.0, [&](double) { order.push_back(9); }, 2);
    // The repeating event fires once per update. After two updates its count is spent, leaving
    // only events 1 and 3.
    t.update(0.1);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 4, 9}));
    ASSERT_EQ(t.events().size(), 3u);
    t.update(0.1);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 4, 9, 9}));
    EXPECT_EQ(t.events().size(), 2u);
}

TEST(TimelineTest, AFailingCallbackStopsThePassAndTheClock) {
    Timeline t;
    int later = 0;
    t.after(0.0, [](double) { throw qub::Error("boom"); });
    t.after(0.0, [&](double) { ++later; });
    // The throw ends the pass before the second event is reached. The clock is not advanced
    // either.
    EXPECT_THROW(t.update(0.5), qub::Error);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(t.totalTime(), 0.0);

    Timeline n;
    n.after(0.0, nullptr);
    // A null callback also raises qub::Error when its event comes due.
    EXPECT_THROW(n.update(0.5), qub::Error);
    EXPECT_EQ(n.totalTime(), 0.0);
}

TEST(TimelineTest, ClockSumsTheSteps) {
    Timeline t;
    for (double s : {0.5, 0.25, 0.25}) t.update(s);
    EXPECT_EQ(t.totalTime(), 1.0);
    // A negative step is added like any other and moves the clock back.
    t.update(-0.5);
    EXPECT_EQ(t.totalTime(), 0.5);
}
