// One step of the game's script: a function run after a delay, a given number of times. Steps run one after
// another from the script system's queue.
#pragma once

#include <functional>
#include <memory>

class ScriptEvent {
  public:
    using Action = std::function<void()>;

    explicit ScriptEvent(Action action, double totalDelay = 0, int repeat = 1)
        : action(std::move(action)), totalDelay(totalDelay), repeat(repeat) {}

    // The short form the script is written in: delay, repetitions, action.
    [[nodiscard]] static std::shared_ptr<ScriptEvent> s(double totalDelay, int repeat, Action action) {
        return std::make_shared<ScriptEvent>(std::move(action), totalDelay, repeat);
    }
    [[nodiscard]] static std::shared_ptr<ScriptEvent> s(double totalDelay, Action action) {
        return s(totalDelay, 1, std::move(action));
    }
    [[nodiscard]] static std::shared_ptr<ScriptEvent> s(Action action) { return s(0, 1, std::move(action)); }

    Action action;
    double totalDelay;
    double time = 0;
    int repeat;
    bool ready = false;
    bool remove = false;

    // Fires when the time gathered before this step has reached the delay; the firing step's dt is dropped and
    // the excess over the delay carries over to the next firing.
    void update(double dt);
    // Runs the action (a copy of it, so an action that replaces it cannot free itself) and clears ready.
    void go();
};
