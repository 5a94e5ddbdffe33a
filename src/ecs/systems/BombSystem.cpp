#include "ecs/systems/BombSystem.hpp"

#include "ecs/components/Bomb.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/components/Hostile.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "entities/ExplosionEntity.hpp"
#include "qub/Num.hpp"
#include "qub/graphics/Painter.hpp"

#include <numeric>
#include <vector>

namespace ecs::systems {

using namespace ecs::components;

namespace {

std::vector<core::ComponentClass> hostileClasses() {
    return {core::classOf<TriggerRadius>(), core::classOf<Hostile>(), core::classOf<Spatial>()};
}

} // namespace

bool BombSystem::inReach(const core::Entity& bomb, const core::Entity& hostile) {
    const Spatial& at = *bomb.ptr<Spatial>();
    const Spatial& other = *hostile.ptr<Spatial>();
    const double dx = other.x - at.x;
    const double dy = other.y - at.y;
    const double reach = bomb.ptr<TriggerRadius>()->radius + hostile.ptr<TriggerRadius>()->radius;
    return dx * dx + dy * dy <= reach * reach;
}

BombSystem::BombSystem()
    : System({core::classOf<components::Bomb>(), core::classOf<TriggerRadius>(), core::classOf<Spatial>()}) {}

void BombSystem::trigger(const core::EntityPtr& bomb, const std::vector<core::EntityPtr>& hostiles,
                         const std::vector<std::uint32_t>& indices) {
    const Spatial& at = *bomb->ptr<Spatial>();
    const double radius = bomb->ptr<TriggerRadius>()->radius;
    for (const std::uint32_t k : indices) {
        const core::EntityPtr& hostile = hostiles[k];
        if (!inReach(*bomb, *hostile)) continue;
        engine->add(std::make_shared<entities::ExplosionEntity>(at.x, at.y, radius));
        if (auto* health = hostile->ptr<Health>()) health->hit(DAMAGE);
        // Every hostile in reach sets the bomb off again; removing it a second time changes nothing.
        engine->remove(bomb);
    }
}

void BombSystem::updateEntity(const core::EntityPtr& bomb, double) {
    if (naive || !_inPass) {
        const auto hostiles = engine->queryEntities(hostileClasses());
        std::vector<std::uint32_t> all(hostiles.size());
        std::iota(all.begin(), all.end(), 0u);
        trigger(bomb, hostiles, all);
        return;
    }
    if (!_gridReady) {
        _hostiles = engine->queryEntities(hostileClasses());
        _grid.clear();
        for (const auto& h : _hostiles) {
            const Spatial& s = *h->ptr<Spatial>();
            _grid.insert(s.x, s.y, h->ptr<TriggerRadius>()->radius);
        }
        _grid.build();
        _gridReady = true;
    }
    const Spatial& s = *bomb->ptr<Spatial>();
    // A fresh query would not list hostiles that left the engine earlier in the pass (a mine that is also a
    // hostile and went off); ones that leave during this bomb's own loop are still listed. Going off moves
    // nothing, so the hostiles in reach can be found first and then set the bomb off in the query's order.
    _near.clear();
    for (const std::uint32_t k : _grid.query(s.x, s.y, bomb->ptr<TriggerRadius>()->radius))
        if (engine->inEngine(*_hostiles[k]) && inReach(*bomb, *_hostiles[k])) _near.push_back(k);
    trigger(bomb, _hostiles, _near);
}

void BombSystem::update(double dt) {
    // Ends the pass however the walk ends; the hostiles are not kept past it, as they would hold removed
    // meteors alive.
    struct PassEnd {
        BombSystem& system;
        ~PassEnd() {
            system._inPass = false;
            system._hostiles.clear();
        }
    } end{*this};
    _inPass = true;
    _gridReady = false;
    System::update(dt);
}

void BombSystem::render(qub::display::FrameBuffer& frameBuffer) {
    forEachMember([&](const core::Entity& bomb) {
        const Spatial& s = *bomb.ptr<Spatial>();
        qub::graphics::Painter::circle(frameBuffer, qub::toInt(s.x), qub::toInt(s.y),
                                       qub::toInt(bomb.ptr<TriggerRadius>()->radius), 2);
    });
}

} // namespace ecs::systems
