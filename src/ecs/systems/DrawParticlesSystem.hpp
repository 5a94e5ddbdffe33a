// Fire, smoke and trails: emitters scatter bursts of one-pixel particles around their entities. The system
// owns every particle in one list, so particles outlive the entity that emitted them; they never move and
// fade out after a life that is shorter the farther from the centre they were born.
#pragma once

#include "ecs/core/System.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ecs::components {
class Emitter;
class Spatial;
} // namespace ecs::components

namespace ecs::systems {

// A double that asks for no more than 4-byte alignment: it is kept as its 8 bytes and read and written
// whole, so that it behaves as the double it holds wherever one is expected.
class PackedDouble {
  public:
    // Not explicit, either way: it stands in for a double.
    PackedDouble(double value = 0) noexcept { std::memcpy(_bytes.data(), &value, sizeof value); }
    operator double() const noexcept {
        double value;
        std::memcpy(&value, _bytes.data(), sizeof value);
        return value;
    }
    PackedDouble& operator-=(double d) noexcept { return *this = *this - d; }

  private:
    std::array<std::uint32_t, 2> _bytes{};
};

// One pixel of a burst, fixed where it was born. Its life is a PackedDouble, so that a particle takes 20 bytes
// rather than 24: the list is read and rewritten every frame, and the 4 bytes of padding were a sixth of it.
struct Particle {
    int x = 0;
    int y = 0;
    int idx = 0;
    PackedDouble ttl = 0;

    [[nodiscard]] bool operator==(const Particle&) const = default;
};
static_assert(sizeof(Particle) == 20);

// Where a burst puts a particle at distance d and angle a from (cx, cy): exactly
// {qub::toInt(std::cos(a) * d + cx), qub::toInt(std::sin(a) * d + cy)}, the cosine and sine worked out in full
// only when a cheaper estimate leaves a truncation in doubt.
struct BurstPixel {
    int x = 0;
    int y = 0;
};
[[nodiscard]] BurstPixel burstPixel(double a, double d, double cx, double cy);
// The same, always worked out in full.
[[nodiscard]] BurstPixel exactBurstPixel(double a, double d, double cx, double cy);

class DrawParticlesSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.DrawParticlesSystem";

    DrawParticlesSystem();
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // In creation order.
    std::vector<Particle> particles;
    // Runs the emitters through the base pass instead of the walk that fetches them ahead, and places their
    // particles by exactBurstPixel; the fast ways must give exactly what these give, and the tests hold the
    // two against each other.
    bool naive = false;

    // Ages the particles, then runs every emitter; particles born in this frame are first aged in the next.
    void update(double dt) override;
    // One emitter: at most one burst a frame, the countdown's overshoot carried into the next one.
    void updateEntity(const core::EntityPtr& entity, double dt) override;
    // One pixel a particle, no transparency; a later particle covers an earlier one.
    void render(qub::display::FrameBuffer& frameBuffer) override;
    void spawn(const Particle& particle) { particles.push_back(particle); }

  private:
    void ageParticles(double dt);
    // The base pass over the emitters, with what they read asked for ahead.
    void runEmitters(double dt);
    // False when the emitter stopped for good: the engine then changed the member list.
    [[nodiscard]] bool runEmitter(const core::EntityPtr& entity, components::Emitter& emitter,
                                  const components::Spatial& spatial, double dt);
};

} // namespace ecs::systems
