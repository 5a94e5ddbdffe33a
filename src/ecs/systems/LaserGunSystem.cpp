#include "ecs/systems/LaserGunSystem.hpp"

#include "ecs/components/Aim.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/components/Kill.hpp"
#include "ecs/components/LaserGun.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/Direction.hpp"
#include "ecs/systems/PickIndex.hpp"
#include "qub/Num.hpp"
#include "qub/Random.hpp"
#include "qub/graphics/Painter.hpp"

namespace ecs::systems {

using namespace ecs::components;

namespace {

constexpr int BEAM_COLOR = 5;

// A lock that was never taken, as opposed to one whose target has since been freed.
bool unlocked(const std::weak_ptr<core::Entity>& target) {
    const std::weak_ptr<core::Entity> none;
    return !target.owner_before(none) && !none.owner_before(target);
}

void dropLock(LaserGun& gun) {
    gun.chargeTime = 0;
    gun.target.reset();
}

} // namespace

LaserGunSystem::LaserGunSystem()
    : System({core::classOf<Spatial>(), core::classOf<Aim>(), core::classOf<LaserGun>()}) {}

void LaserGunSystem::updateEntity(const core::EntityPtr& entity, double dt) {
    auto& aim = *entity->ptr<Aim>();
    auto& gun = *entity->ptr<LaserGun>();
    if (aim.targets.empty()) return dropLock(gun);
    if (unlocked(gun.target)) {
        const double r = qub::random();
        gun.target = aim.targets[pickIndex(r, aim.targets.size())];
    }
    // A target that has left the world (a meteor that struck the planet) is let go: burning it on would add
    // a kill that registers it again, to strike, pay and explode a second time.
    const core::EntityPtr target = gun.target.lock();
    if (!target || !engine->inEngine(*target)) return dropLock(gun);
    auto* health = target->ptr<Health>();
    if (!health || health->current <= 0) return dropLock(gun);
    if (gun.chargeTime < gun.totalChargeTime) {
        gun.chargeTime += dt;
        return;
    }
    gun.chargeTime = gun.totalChargeTime;
    health->hit(dt * gun.strength);
    if (health->current <= 0) target->emplace<Kill>();
}

void LaserGunSystem::render(qub::display::FrameBuffer& frameBuffer) {
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const core::EntityPtr entity = entities[i];
        const auto& gun = *entity->ptr<LaserGun>();
        // A target removed later in this frame is drawn where it was last; one already freed cannot be.
        const core::EntityPtr target = gun.target.lock();
        if (!target) continue;
        const auto* to = target->ptr<Spatial>();
        if (!to) continue;
        const Spatial& from = *entity->ptr<Spatial>();
        // The beam starts 5 pixels out; a target on the satellite itself gives no direction, so it starts
        // at the centre.
        double sx = from.x;
        double sy = from.y;
        if (const auto out = direction(to->x - from.x, to->y - from.y, 5)) {
            sx += out->x;
            sy += out->y;
        }
        // A gun that needs no charge is always fully charged (and its dot must not grow without bound).
        const double k = gun.totalChargeTime > 0 ? gun.chargeTime / gun.totalChargeTime : 1.0;
        const int x0 = qub::toInt(sx);
        const int y0 = qub::toInt(sy);
        qub::graphics::Painter::circle(frameBuffer, x0, y0, qub::toInt(k * 1.5), BEAM_COLOR, BEAM_COLOR);
        if (gun.chargeTime >= gun.totalChargeTime)
            qub::graphics::Painter::line(frameBuffer, x0, y0, qub::toInt(to->x), qub::toInt(to->y), BEAM_COLOR);
    }
}

} // namespace ecs::systems
