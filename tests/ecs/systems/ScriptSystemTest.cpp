// The script queue fires its head's steps at the updates the delays give (at the frame rate's inexact
// steps too), strictly one event after another; triggers run once, also when they change their own entity.
#include "ecs/systems/ScriptSystem.hpp"

#include "ecs/components/Action.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"

#include <gtest/gtest.h>

using ecs::components::Action;
using ecs::core::Engine;
using ecs::core::Entity;
using ecs::systems::ScriptSystem;

namespace {

// The updates (counted from 1) in which each queued event's action ran.
std::vector<std::vector<int>> firings(double dt, const std::vector<std::pair<double, int>>& events, int updates) {
    ScriptSystem system;
    std::vector<std::vector<int>> fired(events.size());
    int update = 0;
    std::vector<std::shared_ptr<ScriptEvent>> queue;
    for (std::size_t i = 0; i < events.size(); ++i)
        queue.push_back(ScriptEvent::s(events[i].first, events[i].second, [&, i] { fired[i].push_back(update); }));
    system.addEvent(queue);
    for (update = 1; update <= updates; ++update) system.update(dt);
    return fired;
}

} // namespace

TEST(ScriptSystem, FiresAtTheUpdatesTheDelaysGive) {
    struct Case {
        double dt;
        std::vector<std::pair<double, int>> events;
        std::vector<std::vector<int>> fired;
    };
    const std::vector<Case> cases = {
        {0.25, {{1, 1}}, {{5}}},
        {0.25, {{2, 3}}, {{9, 18, 27}}},
        {0.25, {{0.6, 2}}, {{4, 7}}},
        {0.5, {{1, 3}}, {{3, 6, 9}}},
        // Sums of 1/60 fall just short of the delay: each firing comes one update later than a plain count.
        {1.0 / 60, {{2, 3}}, {{122, 243, 364}}},
        {1.0 / 60, {{0, 1}}, {{1}}},
        // The second event starts timing only after the first has fired its last time.
        {0.25, {{0, 1}, {0.5, 1}}, {{1}, {4}}},
        {0.25, {{0.25, 2}, {0, 2}}, {{2, 4}, {5, 6}}},
    };
    for (const auto& c : cases) EXPECT_EQ(firings(c.dt, c.events, 400), c.fired) << c.dt;
}

TEST(ScriptSystem, StepsThatQueueStepsAppendBehindTheQueue) {
    ScriptSystem system;
    std::vector<std::string> log;
    system.addEvent({ScriptEvent::s(0,
                                    [&] {
                                        log.push_back("a");
                                        system.addEvent({ScriptEvent::s(0, [&] { log.push_back("c"); })});
                                    }),
                     ScriptEvent::s(0, [&] { log.push_back("b"); })});
    for (int i = 0; i < 4; ++i) system.update(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(system.events.empty());
}

TEST(ScriptSystem, TriggersRunOnceInTheirOrderAndMayRemoveThemselves) {
    const auto engine = std::make_shared<Engine>();
    const auto system = engine->addSystem(std::make_shared<ScriptSystem>());
    std::vector<std::string> log;
    const auto first = std::make_shared<Entity>("first");
    const auto second = std::make_shared<Entity>("second");
    const auto empty = std::make_shared<Entity>("empty");
    std::weak_ptr<Entity> weakFirst = first;
    // The trigger holds its own entity and takes its own component away while it runs.
    first->emplace<Action>([&log, first] {
        log.push_back("first");
        first->remove(Action(nullptr));
    });
    second->emplace<Action>([&log] { log.push_back("second"); });
    empty->emplace<Action>(nullptr);
    engine->add({first, second, empty});
    system->update(0.1);
    // The second moved up when the first left the list: it waits one update.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    system->update(0.1);
    system->update(0.1);
    system->update(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(system->entities.empty());
    EXPECT_FALSE(second->has<Action>());
    EXPECT_FALSE(empty->has<Action>());
}
