#include "ecs/systems/ScriptSystem.hpp"

#include "ecs/components/Action.hpp"
#include "ecs/core/Entity.hpp"

namespace ecs::systems {

using ecs::components::Action;

ScriptSystem::ScriptSystem() : System({core::classOf<Action>()}) { renderable = false; }

void ScriptSystem::addEvent(const std::vector<std::shared_ptr<ScriptEvent>>& list) {
    events.insert(events.end(), list.begin(), list.end());
}

void ScriptSystem::update(double dt) {
    if (!events.empty()) {
        // Held while it runs: its action may queue further steps and so move the queue.
        const auto head = events.front();
        head->update(dt);
        if (head->ready) head->go();
        if (!events.empty() && events.front()->remove) events.erase(events.begin());
    }
    System::update(dt);
}

void ScriptSystem::updateEntity(const core::EntityPtr& entity, double) {
    // Held while it runs, so a trigger that removes its own component cannot free the function running.
    const auto trigger = entity->get<Action>();
    if (!trigger) return;
    if (const auto action = trigger->action) action();
    // Once only: without its Action the entity leaves this system.
    entity->remove(*trigger);
}

} // namespace ecs::systems
