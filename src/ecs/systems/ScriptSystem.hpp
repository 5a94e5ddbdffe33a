// The script queue, which times only its first step so that steps run one after another, and the one-shot
// triggers: entities with an Action, run once and then stripped of it.
#pragma once

#include "ScriptEvent.hpp"
#include "ecs/core/System.hpp"

#include <memory>
#include <vector>

namespace ecs::systems {

class ScriptSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.ScriptSystem";

    ScriptSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // Index 0 is the step being timed; the others gather no time while they wait.
    std::vector<std::shared_ptr<ScriptEvent>> events;

    // Appends behind everything queued, in list order.
    void addEvent(const std::vector<std::shared_ptr<ScriptEvent>>& list);
    // One step of the queue's head, then the triggers.
    void update(double dt) override;
    void updateEntity(const core::EntityPtr& entity, double dt) override;
};

} // namespace ecs::systems
