#include "ecs/systems/BuyUISystem.hpp"

#include "ecs/components/Aim.hpp"
#include "ecs/components/BombSpawn.hpp"
#include "ecs/components/CollisionCircle.hpp"
#include "ecs/components/Emitter.hpp"
#include "ecs/components/EntityContainer.hpp"
#include "ecs/components/FireGun.hpp"
#include "ecs/components/HasOre.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/components/HealthDisplay.hpp"
#include "ecs/components/Hostile.hpp"
#include "ecs/components/LaserGun.hpp"
#include "ecs/components/OrbitPreview.hpp"
#include "ecs/components/Orbiter.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/components/Sprite.hpp"
#include "ecs/components/TriggerRadius.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "qub/Error.hpp"
#include "qub/Num.hpp"
#include "qub/QUB.hpp"
#include "qub/collisions/Collider.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/display/Sprite.hpp"
#include "qub/graphics/Painter.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/types/Shape.hpp"

#include <algorithm>
#include <cmath>

namespace ecs::systems {

using namespace ecs::components;
using qub::input::KeyboardEvent;
using qub::input::MouseButton;
using qub::input::MouseEvent;

namespace {

constexpr int ESCAPE = 27;
constexpr int AFFORDABLE_COLOR = 9;
constexpr int GREY = 16;
// The price label stands this far below the button's edge.
constexpr int LABEL_GAP = 3;

} // namespace

BuyUISystem::BuyUISystem(qub::QUB& qub) : System({}), qub(&qub) {
    keepNoMembers();
    for (const auto& type : allOptions) requireSprite("sat_" + type);
    for (const int price : prices) requireSprite(std::to_string(price));
}

void BuyUISystem::unlockNext() {
    if (allOptions.empty()) return;
    options.push_back(allOptions.front());
    allOptions.erase(allOptions.begin());
}

BuyUISystem::Point BuyUISystem::buttonCenter(int index) const {
    const int step = (BTN_GAP + BTN_RADIUS) * 2;
    const int n = static_cast<int>(options.size());
    const double x = (qub->width() - step * (n - 1)) * 0.5 + step * index;
    return {qub::toInt(x), qub->height() - 20};
}

void BuyUISystem::keyEvent(const KeyboardEvent& event) {
    if (event.tag == KeyboardEvent::Tag::KEY_DOWN && event.code == ESCAPE) cancelPlacement();
}

void BuyUISystem::mouseEvent(const MouseEvent& event) {
    if (event.tag != MouseEvent::Tag::DOWN) return;
    switch (event.button) {
    case MouseButton::LEFT:
        if (placementPreview)
            place();
        else
            choose(event.x, event.y);
        break;
    case MouseButton::RIGHT:
        cancelPlacement();
        break;
    case MouseButton::MIDDLE:
        break;
    }
}

void BuyUISystem::cancelPlacement() {
    if (!placementPreview) return;
    // Nothing was spent yet, so nothing is refunded; the satellite was never registered and goes with it.
    const auto preview = placementPreview;
    if (engine) engine->remove(preview);
    placementPreview = nullptr;
}

void BuyUISystem::place() {
    // Once the game is over the shop is switched off: the click only drops the preview.
    if (enabled) {
        const auto* container = placementPreview->ptr<EntityContainer>();
        const auto* proposed = placementPreview->ptr<OrbitPreview>();
        const auto satellite = container ? container->entity : nullptr;
        if (auto* orbiter = satellite ? satellite->ptr<Orbiter>() : nullptr; orbiter && proposed) {
            // The preview proposes an orbit only from its first update on; a click before that would put the
            // satellite on an orbit of height 0 in the planet's centre, and charge for it. It is no placement.
            if (proposed->rX == 0 && proposed->rY == 0) return;
            orbiter->phase = proposed->phase;
            orbiter->rX = proposed->rX;
            orbiter->rY = proposed->rY;
            // The satellite turns the way the mouse was swept.
            orbiter->angularSpeed = -proposed->direction * proposed->speed;
            // No second look at the ore: the button could only be chosen when the ore covered the price.
            if (const auto economics = engine ? engine->getSystem<EconomicsSystem>() : nullptr)
                if (const auto* price = satellite->ptr<HasOre>()) economics->spend(price->ore);
            if (engine) engine->add(satellite);
        }
    }
    cancelPlacement();
}

void BuyUISystem::choose(int x, int y) {
    const int held = ore();
    for (std::size_t i = 0; i < options.size(); ++i) {
        // A button the player cannot afford is not even tested.
        if (priceAt(i) > held) continue;
        const Point c = buttonCenter(static_cast<int>(i));
        const auto hit = qub::collisions::Collider::collide(qub::types::Shape::CIRCLE(c.x, c.y, BTN_RADIUS),
                                                            qub::types::Shape::CIRCLE(x, y, 0));
        if (!hit.isOffset()) continue;
        // Nothing is charged until the satellite is placed; choosing works also when the shop is switched off.
        placementPreview = spawnPreview(spawnSatellite(options[i]), x, y);
        if (engine) engine->add(placementPreview);
        return;
    }
}

void BuyUISystem::render(qub::display::FrameBuffer& frameBuffer) {
    // The buttons make way for the preview while the player places a satellite.
    if (placementPreview) return;
    const int held = ore();
    // The buttons, like everything drawn after them, stand still during a screen shake.
    frameBuffer.scrollY = 0;
    frameBuffer.scrollX = 0;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const int price = priceAt(i);
        const bool affordable = price <= held;
        const Point c = buttonCenter(static_cast<int>(i));
        const int disc = affordable ? AFFORDABLE_COLOR : GREY;
        qub::graphics::Painter::circle(frameBuffer, c.x, c.y, BTN_RADIUS, disc, disc);
        if (const auto picture = findSprite("sat_" + options[i]))
            qub::display::Sprite::drawSprite(frameBuffer, *picture, qub::toInt(std::ceil(c.x - 0.5 * picture->width)),
                                             qub::toInt(std::ceil(c.y - 0.5 * picture->height)));
        if (const auto label = findSprite(std::to_string(price)))
            qub::display::Sprite::drawSprite(frameBuffer, *label, qub::toInt(std::ceil(c.x - 0.5 * label->width)),
                                             c.y + BTN_RADIUS + LABEL_GAP, std::nullopt, std::nullopt, 0, false, false,
                                             false, affordable ? _affordableLabel : _greyLabel);
    }
}

core::EntityPtr BuyUISystem::spawnPreview(const core::EntityPtr& satellite, int x, int y) const {
    const auto preview = std::make_shared<core::Entity>();
    preview->emplace<Spatial>(x, y);
    // The satellite's own picture and range, shared rather than copied: the preview shows what will be
    // placed, so nothing may change them for the preview alone.
    if (const auto picture = satellite->get<Sprite>()) preview->add(picture);
    preview->emplace<EntityContainer>(satellite);
    preview->emplace<OrbitPreview>(0, 0);
    if (const auto range = satellite->get<TriggerRadius>()) preview->add(range);
    return preview;
}

core::EntityPtr BuyUISystem::spawnSatellite(const std::string& type) const {
    const auto satellite = std::make_shared<core::Entity>("satellite");
    satellite->emplace<Spatial>(0, 0);
    // The orbit is filled in when the satellite is placed.
    satellite->emplace<Orbiter>(0, 0, 0, 0);
    satellite->emplace<Sprite>(requireSprite("sat_" + type), 0.5, 0.5);
    satellite->emplace<HealthDisplay>();
    satellite->emplace<Emitter>(0.1, 1, 0, 5.0, std::make_shared<std::vector<int>>(std::vector<int>{16}));
    satellite->emplace<CollisionCircle>(3.0);
    satellite->emplace<Aim>(core::classOf<Hostile>());
    // What the satellite is worth is its price, which is also what placing it charges; a type that is not
    // unlocked costs nothing.
    const auto unlocked = std::find(options.begin(), options.end(), type);
    const int price = unlocked == options.end() ? 0 : priceAt(static_cast<std::size_t>(unlocked - options.begin()));
    satellite->emplace<HasOre>(price, 1);

    if (type == "bomb") {
        // No reach of its own: the mines do the reaching, so its preview shows no range circle.
        satellite->emplace<Health>(100);
        satellite->emplace<BombSpawn>();
    } else if (type == "fire") {
        satellite->emplace<FireGun>();
        satellite->emplace<Health>(75);
        satellite->emplace<TriggerRadius>(30.0);
    } else if (type == "laser") {
        satellite->emplace<LaserGun>();
        satellite->emplace<Health>(50);
        satellite->emplace<TriggerRadius>(40.0);
    }
    return satellite;
}

int BuyUISystem::priceAt(std::size_t index) const { return index < prices.size() ? prices[index] : 0; }

int BuyUISystem::ore() const {
    const auto economics = engine ? engine->getSystem<EconomicsSystem>() : nullptr;
    return economics ? economics->ore() : 0;
}

std::shared_ptr<qub::display::Sprite> BuyUISystem::findSprite(const std::string& name) const {
    const auto found = qub->rom->sprites.find(name);
    return found == qub->rom->sprites.end() ? nullptr : found->second;
}

std::shared_ptr<qub::display::Sprite> BuyUISystem::requireSprite(const std::string& name) const {
    auto found = findSprite(name);
    if (!found) throw qub::Error("ROM has no sprite \"" + name + "\"");
    return found;
}

} // namespace ecs::systems
