// Carries orbiting entities along ellipses around one centre, and holds the orbit rules: the allowed heights,
// the step they snap to, and the angular speed of a height (the lower the orbit, the faster).
#pragma once

#include "ecs/core/System.hpp"

namespace ecs::systems {

class OrbitSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.OrbitSystem";

    static inline int MIN_ORBIT = 20;
    static inline int MAX_ORBIT = 120;
    static inline int ORBIT_STEP = 10;
    // One turn in 10 s at the lowest orbit, one in 100 s at the highest.
    static inline double MAX_SPEED = (3.141592653589793 * 2) * 0.1;
    static inline double MIN_SPEED = (3.141592653589793 * 2) * 0.01;

    struct OrbitPos {
        double phase;
        double height;
    };

    OrbitSystem(double centerX, double centerY);
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    double centerX;
    double centerY;

    // Places the entity at its current phase, then advances the phase: the position drawn in a frame belongs
    // to the phase before that frame's step.
    void updateEntity(const core::EntityPtr& entity, double dt) override;
    // Orbiting changes no membership: the walk takes no share of its members.
    void update(double dt) override;

    // Linear between the two speeds, not clamped outside the allowed heights.
    [[nodiscard]] static double heightToSpeed(double height);
    // The allowed height at or below the given one, within the allowed range.
    [[nodiscard]] static double snapOrbit(double height);
    // Where a screen point lies as seen from the centre of the engine's orbit system.
    [[nodiscard]] OrbitPos posToOrbit(double x, double y) const;

  private:
    void carry(core::Entity& entity, double dt) const;
};

} // namespace ecs::systems
