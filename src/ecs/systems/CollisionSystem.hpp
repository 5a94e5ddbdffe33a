// Collision detection: every frame each member's list of the members its circle overlaps, with the overlap
// as the displacement that would move the other one out. The response and the fireballs read these lists.
#pragma once

#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/CollisionResult.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/System.hpp"
#include "ecs/systems/SpatialGrid.hpp"
#include "qub/collisions/CollisionResult.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace ecs::systems {

class CollisionSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.CollisionSystem";

    CollisionSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // Runs the straightforward scan of every ordered pair instead of the grid; the grid must give exactly
    // its lists, and the tests hold the two against each other.
    bool naive = false;

    // The straightforward step: e's list, tested against every other member in membership order.
    void updateEntity(const core::EntityPtr& entity, double dt) override;
    // Detection moves nothing and changes no membership, so one grid of the members serves the whole pass;
    // each list still comes out in membership order.
    void update(double dt) override;

    // How far o must move out of e, from e's centre toward o's. Circles with one centre have no such
    // direction: they are pushed apart along x, the lower id to the left, so the result stays a number and
    // needs no random draw.
    [[nodiscard]] static qub::collisions::CollisionResult overlap(const core::Entity& e, const core::Entity& o);
    // overlap for two circles given by centre, radius and id, written out for the pass: the same operations
    // in the same order, so the same bits, without the general shapes' dispatch.
    [[nodiscard]] static qub::collisions::CollisionResult circles(double ax, double ay, double ar, int aid, double bx,
                                                                  double by, double br, int bid) noexcept;

  private:
    struct Circle {
        double x, y, r;
        int id;
    };
    [[nodiscard]] static qub::collisions::CollisionResult overlap(const Circle& a, const Circle& b);

    // The members' fireballs are at most a few pixels across and meteors not much more; anything larger is
    // tested against every member. Narrow cells cost nothing extra, as a query reads a row of cells as one
    // run.
    SpatialGrid _grid{2.0, 4.0, 16.0};
    std::vector<Circle> _circles;
    std::vector<components::CollisionResult*> _results;
    std::vector<std::uint64_t> _masks;
    std::vector<const components::Spatial*> _spatials;
    std::vector<const components::CollisionCircle*> _radii;
    // The pass's table of the members, which its entries point into.
    std::shared_ptr<components::EntityTable> _table;
};

} // namespace ecs::systems
