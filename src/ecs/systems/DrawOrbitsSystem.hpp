// Draws one ellipse for every distinct orbit in use. The game keeps it switched off, so there it only
// keeps its list of orbits up to date as satellites come and go.
#pragma once

#include "ecs/core/System.hpp"

#include <vector>

namespace ecs::systems {

class DrawOrbitsSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.DrawOrbitsSystem";

    struct Orbit {
        double rX;
        double rY;
    };

    DrawOrbitsSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // One record per distinct pair of semi-axes among the members, in order of first occurrence.
    std::vector<Orbit> uniqueOrbits;

    // Membership changes rebuild the list; a later change of a member's semi-axes shows only at the next one.
    void add(const core::EntityPtr& entity) override;
    void remove(const core::EntityPtr& entity) override;
    void updateOrbits();
    void render(qub::display::FrameBuffer& frameBuffer) override;
};

} // namespace ecs::systems
