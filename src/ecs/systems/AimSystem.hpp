// Targeting: every frame each aiming entity gets the list of entities carrying its target class that lie
// within the sum of the two trigger radii. The laser and the fire gun read these lists in the same frame.
#pragma once

#include "ecs/core/Component.hpp"
#include "ecs/core/System.hpp"
#include "ecs/systems/SpatialGrid.hpp"

#include <vector>

namespace ecs::systems {

class AimSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.AimSystem";

    AimSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // Runs the straightforward query and scan per aimer instead of the grid; the tests hold the two against
    // each other.
    bool naive = false;

    // The straightforward step: a query of the whole engine and a test of every candidate.
    void updateEntity(const core::EntityPtr& entity, double dt) override;
    // Aiming changes nothing in the world, so the candidates of a target class are the same for every aimer
    // of the pass: they are queried once and put in a grid, and each list still keeps the query's order.
    void update(double dt) override;

    // Reach is inclusive; a distance that is not a number never passes.
    [[nodiscard]] static bool inReach(const core::Entity& aimer, const core::Entity& candidate);

  private:
    struct Reach {
        double x, y, r;
    };
    struct Candidates {
        core::ClassId aimTo;
        std::vector<core::EntityPtr> entities;
        // Their positions and radii, read once: nothing moves during the pass.
        std::vector<Reach> reach;
        // Meteors and ore are small; the guns' reach is the query's.
        SpatialGrid grid{16.0, 16.0, 64.0};
    };

    Candidates& candidatesFor(const core::ComponentClass& aimTo);

    std::vector<Candidates> _candidates;
};

} // namespace ecs::systems
