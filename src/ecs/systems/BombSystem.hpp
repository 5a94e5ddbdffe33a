// Mines: a bomb goes off when a hostile entity comes within the sum of the two trigger radii. It leaves an
// explosion at its own position, deals the hostile an overwhelming hit (but marks no kill, so a mined meteor
// drops no ore) and leaves the world. Its reach is drawn as a circle.
#pragma once

#include "ecs/core/System.hpp"
#include "ecs/systems/SpatialGrid.hpp"

#include <cstdint>
#include <vector>

namespace ecs::systems {

class BombSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.BombSystem";
    static constexpr double DAMAGE = 1000;

    BombSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // Runs the straightforward query and scan per bomb instead of the grid; the tests hold the two against
    // each other.
    bool naive = false;

    // Outside a pass (or when naive) the bomb queries the whole engine; inside one it uses the pass's grid.
    void updateEntity(const core::EntityPtr& bomb, double dt) override;
    // The usual walk over the live list (a bomb that goes off leaves it, and the one behind waits for the
    // next frame). The hostiles do not move during it, so they are queried once and put in a grid.
    void update(double dt) override;
    void render(qub::display::FrameBuffer& frameBuffer) override;

    // Reach is inclusive; a distance that is not a number never passes.
    [[nodiscard]] static bool inReach(const core::Entity& bomb, const core::Entity& hostile);

  private:
    // Sets the bomb off once for each of the given hostiles (indices ascending) within reach.
    void trigger(const core::EntityPtr& bomb, const std::vector<core::EntityPtr>& hostiles,
                 const std::vector<std::uint32_t>& indices);

    bool _inPass = false;
    bool _gridReady = false;
    std::vector<core::EntityPtr> _hostiles;
    // Meteors are small; a bomb's own reach is the query's.
    SpatialGrid _grid{16.0, 16.0, 64.0};
    std::vector<std::uint32_t> _near;
};

} // namespace ecs::systems
