/*
 * Draws each member's sprite so that its anchor point, given as fractions of its width and height,
 * lands on the entity's position; the system does no per-frame update.
 */
#include "ecs/systems/DrawSpriteSystem.hpp"

#include "ecs/components/Spatial.hpp"
#include "ecs/components/Sprite.hpp"
#include "ecs/core/Entity.hpp"
#include "qub/Num.hpp"
#include "qub/display/Sprite.hpp"

namespace ecs::systems {

using namespace ecs::components;

DrawSpriteSystem::DrawSpriteSystem() : System({core::classOf<Spatial>(), core::classOf<Sprite>()}) {
    updatable = false;
}

void DrawSpriteSystem::render(qub::display::FrameBuffer& frameBuffer) {
    forEachMember([&](const core::Entity& entity) {
        const auto& c = *entity.ptr<Sprite>();
        // A picture the ROM lacked is skipped rather than dereferenced.
        if (!c.sprite) return;
        const auto& at = *entity.ptr<Spatial>();
        // With x 100.7, width 16 and anchorX 0.5, the left edge is toInt(100.7 - 8) = 92; the
        // vertical case works the same way.
        const int x = qub::toInt(at.x - c.sprite->width * c.anchorX);
        const int y = qub::toInt(at.y - c.sprite->height * c.anchorY);
        qub::display::Sprite::drawSprite(frameBuffer, *c.sprite, x, y, std::nullopt, std::nullopt, 0, c.flipX, c.flipY,
                                         c.wrap);
    });
}

} // namespace ecs::systems
