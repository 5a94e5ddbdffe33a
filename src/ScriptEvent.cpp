/*
 * Counts a step's time towards its delay, flags it ready on each firing, and marks it for removal
 * once its repetitions are used up.
 */
#include "ScriptEvent.hpp"

void ScriptEvent::update(double dt) {
    if (time >= totalDelay) {
        repeat -= 1;
        ready = true;
        if (repeat == 0)
            remove = true;
        else
            time -= totalDelay;
    } else {
        // Example with a delay of 1 and dt of 0.4: time goes 0.4, 0.8, 1.2, and the next update
        // fires and leaves 0.2.
        time += dt;
    }
}

void ScriptEvent::go() {
    if (const Action run = action) run();
    ready = false;
}
