// The satellite shop: buttons unlocked one by one and centred at the bottom, affordable or grey from the ore
// count; choosing makes a placement preview, the next left click buys and places the satellite on the
// preview's orbit, Escape or the right button cancels without charge; and the satellite recipes.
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
#include "ecs/systems/DrawOrbitPreviewSystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "ecs/systems/OrbitSystem.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/display/Sprite.hpp"
#include "support/Errors.hpp"
#include "support/ShippedRom.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

using namespace ecs::components;
using ecs::core::Engine;
using ecs::core::EntityPtr;
using ecs::systems::BuyUISystem;
using ecs::systems::DrawOrbitPreviewSystem;
using ecs::systems::EconomicsSystem;
using ecs::systems::OrbitSystem;
using qub::input::KeyboardEvent;
using qub::input::MouseButton;
using qub::input::MouseEvent;

namespace {

constexpr double PI = std::numbers::pi;

// The systems the shop works with, in the game's order, on the shipped ROM.
struct Shop {
    qubtest::ShippedEngine booted = qubtest::bootShipped();
    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    std::vector<int> told;
    std::shared_ptr<EconomicsSystem> economics;
    std::shared_ptr<DrawOrbitPreviewSystem> preview;
    std::shared_ptr<BuyUISystem> shop;

    explicit Shop(int ore, int unlocked = 3) {
        economics = engine->addSystem(std::make_shared<EconomicsSystem>([this](int o) { told.push_back(o); }));
        engine->addSystem(std::make_shared<OrbitSystem>(128.0, 160.0));
        preview = engine->addSystem(std::make_shared<DrawOrbitPreviewSystem>());
        shop = engine->addSystem(std::make_shared<BuyUISystem>(*booted.qub));
        economics->set_ore(ore);
        told.clear();
        for (int i = 0; i < unlocked; ++i) shop->unlockNext();
    }
    [[nodiscard]] qub::display::FrameBuffer& fb() const { return *booted.qub->frameBuffer; }
    void frame(double mouseX, double mouseY) {
        preview->setMousePos(mouseX, mouseY);
        engine->update(1.0 / 60);
    }
    void click(MouseButton button, int x, int y) { shop->mouseEvent(MouseEvent::DOWN(button, x, y)); }
    void clickButton(int i, int dx = 0, int dy = 0) {
        const auto c = shop->buttonCenter(i);
        click(MouseButton::LEFT, c.x + dx, c.y + dy);
    }
    [[nodiscard]] std::vector<EntityPtr> satellites() const { return engine->getByName("satellite"); }
    [[nodiscard]] std::vector<EntityPtr> previews() const {
        return engine->queryEntities({ecs::core::classOf<OrbitPreview>()});
    }
    void draw() const {
        fb().clear(0);
        engine->render(fb());
    }
};

} // namespace

TEST(BuyUISystem, UnlocksTypesOneByOneAndCentresTheRow) {
    struct Case {
        int unlocked;
        std::vector<std::string> options;
        std::vector<int> xs;
    };
    const Case cases[] = {
        {0, {}, {}},
        {1, {"laser"}, {128}},
        {2, {"laser", "fire"}, {115, 141}},
        {3, {"laser", "fire", "bomb"}, {102, 128, 154}},
        // A fourth unlock changes nothing.
        {4, {"laser", "fire", "bomb"}, {102, 128, 154}},
    };
    for (const auto& c : cases) {
        Shop s(0, c.unlocked);
        EXPECT_EQ(s.shop->options, c.options) << c.unlocked;
        EXPECT_EQ(s.shop->allOptions.size(), 3 - c.options.size()) << c.unlocked;
        EXPECT_EQ(s.shop->prices, (std::vector<int>{50, 100, 200}));
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(s.shop->buttonCenter(static_cast<int>(i)).x, c.xs[i]) << c.unlocked << " " << i;
            EXPECT_EQ(s.shop->buttonCenter(static_cast<int>(i)).y, 300);
        }
    }
}

TEST(BuyUISystem, ButtonsAreAffordableOrGreyFromTheOre) {
    // Colours of each button's disc and price label; 9 and 5 when affordable, 16 and 16 when not.
    struct Case {
        int ore;
        int unlocked;
        std::vector<int> discs;
        std::vector<int> labels;
    };
    const Case cases[] = {
        {49, 1, {16}, {16}},
        {50, 1, {9}, {5}},
        {100, 3, {9, 9, 16}, {5, 5, 16}},
        {-20, 2, {16, 16}, {16, 16}},
        {1000, 3, {9, 9, 9}, {5, 5, 5}},
    };
    for (const auto& c : cases) {
        Shop s(c.ore, c.unlocked);
        // A running shake's offsets are cancelled for the buttons and everything drawn after them.
        s.fb().scrollX = 5;
        s.fb().scrollY = 7;
        s.draw();
        EXPECT_EQ(s.fb().scrollX, 0);
        EXPECT_EQ(s.fb().scrollY, 0);
        for (int i = 0; i < c.unlocked; ++i) {
            const auto cc = s.shop->buttonCenter(i);
            const std::string what = std::to_string(c.ore) + " ore, button " + std::to_string(i);
            // Left of the 9-pixel picture, the disc of radius 10; outside it nothing.
            EXPECT_EQ(s.fb().getIndex(cc.x - 8, cc.y), c.discs[i]) << what;
            EXPECT_EQ(s.fb().getIndex(cc.x - 10, cc.y), c.discs[i]) << what;
            EXPECT_EQ(s.fb().getIndex(cc.x - 12, cc.y), 0) << what;
            // The picture centred on the button, drawn over the disc.
            const auto& picture = *s.booted.qub->rom->sprites.at("sat_" + s.shop->options[i]);
            const int px = cc.x - 4, py = cc.y - 4;
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x) {
                    const int index = picture.frames[0].data[y * picture.width + x];
                    if (index != 0) {
                        EXPECT_EQ(s.fb().getIndex(px + x, py + y), index) << what;
                    }
                }
            // The label, 13 pixels below the centre and centred: its colour-5 pixels show the label colour.
            const std::string price = std::to_string(s.shop->prices[i]);
            const auto& label = *s.booted.qub->rom->sprites.at(price);
            const int lx = cc.x - label.width / 2, ly = cc.y + 13;
            int labelled = 0;
            for (int y = 0; y < label.height; ++y)
                for (int x = 0; x < label.width; ++x)
                    if (label.frames[0].data[y * label.width + x] == 5) {
                        EXPECT_EQ(s.fb().getIndex(lx + x, ly + y), c.labels[i]) << what;
                        ++labelled;
                    }
            EXPECT_GT(labelled, 0);
        }
    }
}

TEST(BuyUISystem, DrawsNothingWithoutTypesOrWhilePlacing) {
    Shop none(500, 0);
    none.fb().scrollX = 3;
    none.draw();
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 256; ++x) ASSERT_EQ(none.fb().getIndex(x, y), 0);
    none.clickButton(0);
    EXPECT_TRUE(none.previews().empty());

    Shop placing(500, 3);
    placing.clickButton(0);
    ASSERT_NE(placing.shop->placementPreview, nullptr);
    placing.fb().scrollX = 3;
    placing.draw();
    // The shake offsets are left alone too.
    EXPECT_EQ(placing.fb().scrollX, 3);
    const auto c = placing.shop->buttonCenter(1);
    EXPECT_EQ(placing.fb().getIndex(c.x - 8, c.y), 0);
}

TEST(BuyUISystem, ChoosingAButtonMakesAPreviewAndChargesNothing) {
    struct Case {
        const char* what;
        int ore;
        int button, dx, dy;
        bool chosen;
    };
    const Case cases[] = {
        {"distance 9.9 from the centre", 100, 0, 7, 7, true},
        {"distance exactly 10 is outside", 100, 0, 6, 8, false},
        {"the centre itself", 100, 1, 0, 0, true},
        {"ore exactly the price", 50, 0, 0, 0, true},
        {"one ore short", 49, 0, 0, 0, false},
        {"an unaffordable button is not even tested", 150, 2, 0, 0, false},
        {"between two buttons", 1000, 0, 13, 0, false},
    };
    for (const auto& c : cases) {
        Shop s(c.ore);
        s.clickButton(c.button, c.dx, c.dy);
        EXPECT_TRUE(s.told.empty()) << c.what;
        EXPECT_EQ(s.economics->ore(), c.ore) << c.what;
        EXPECT_TRUE(s.satellites().empty()) << c.what;
        if (!c.chosen) {
            EXPECT_EQ(s.shop->placementPreview, nullptr) << c.what;
            EXPECT_TRUE(s.previews().empty()) << c.what;
            continue;
        }
        const auto preview = s.shop->placementPreview;
        ASSERT_NE(preview, nullptr) << c.what;
        EXPECT_EQ(s.previews(), std::vector<EntityPtr>{preview}) << c.what;
        EXPECT_FALSE(preview->name.has_value());
        const auto centre = s.shop->buttonCenter(c.button);
        EXPECT_EQ(preview->get<Spatial>()->x, centre.x + c.dx) << c.what;
        EXPECT_EQ(preview->get<Spatial>()->y, centre.y + c.dy) << c.what;
        const auto satellite = preview->get<EntityContainer>()->entity;
        ASSERT_NE(satellite, nullptr);
        EXPECT_FALSE(s.engine->inEngine(*satellite));
        // The satellite's own picture and range, not copies.
        EXPECT_EQ(preview->get<Sprite>(), satellite->get<Sprite>());
        EXPECT_EQ(preview->get<TriggerRadius>(), satellite->get<TriggerRadius>());
        const auto& orbit = *preview->get<OrbitPreview>();
        EXPECT_EQ(orbit.rX, 0);
        EXPECT_EQ(orbit.direction, 1.0);
        EXPECT_EQ(satellite->get<HasOre>()->ore, s.shop->prices[static_cast<std::size_t>(c.button)]);
    }
}

TEST(BuyUISystem, TheNextLeftClickBuysAndPlacesOnThePreviewsOrbit) {
    Shop s(120, 1);
    s.clickButton(0);
    const auto satellite = s.shop->placementPreview->get<EntityContainer>()->entity;
    // The mouse sweeps from below the centre (a larger angle than 0: direction -1) to a point 70 pixels
    // right of it.
    s.frame(128, 300);
    s.frame(198, 160);
    // A left click anywhere places, also one on a button: the buttons are not tested again.
    s.clickButton(0);

    EXPECT_EQ(s.shop->placementPreview, nullptr);
    EXPECT_TRUE(s.previews().empty());
    EXPECT_EQ(s.satellites(), std::vector<EntityPtr>{satellite});
    EXPECT_EQ(s.economics->ore(), 70);
    EXPECT_EQ(s.told, std::vector<int>{70});
    const auto& orbiter = *satellite->get<Orbiter>();
    EXPECT_EQ(orbiter.rX, 70);
    EXPECT_EQ(orbiter.rY, 70);
    // The sweep back to phase 0 from pi/2 is a sweep towards a smaller angle: direction +1, so the satellite
    // turns with a negative speed, the way the mouse went.
    EXPECT_DOUBLE_EQ(orbiter.phase, 0);
    EXPECT_EQ(orbiter.angularSpeed, -OrbitSystem::heightToSpeed(70));
    EXPECT_EQ(satellite->get<HasOre>()->ore, 50);
    EXPECT_EQ(satellite->get<Health>()->max, 50);
    EXPECT_EQ(satellite->get<TriggerRadius>()->radius, 40);

    // The orbit system takes it from the next update on: the first frame at the preview's angle.
    s.frame(0, 0);
    EXPECT_DOUBLE_EQ(satellite->get<Spatial>()->x, 198);
    EXPECT_DOUBLE_EQ(satellite->get<Spatial>()->y, 160);
    // Back to idle: the buttons are drawn again.
    s.draw();
    EXPECT_EQ(s.fb().getIndex(128 - 8, 300), 9);
}

TEST(BuyUISystem, EscapeOrRightClickCancelsWithoutCharge) {
    struct Case {
        const char* what;
        std::function<void(Shop&)> input;
        bool cancels;
    };
    const Case cases[] = {
        {"Escape", [](Shop& s) { s.shop->keyEvent(KeyboardEvent::KEY_DOWN(27)); }, true},
        {"right click", [](Shop& s) { s.click(MouseButton::RIGHT, 5, 5); }, true},
        {"Escape released", [](Shop& s) { s.shop->keyEvent(KeyboardEvent::KEY_UP(27)); }, false},
        {"character 27", [](Shop& s) { s.shop->keyEvent(KeyboardEvent::KEY_PRESS(27)); }, false},
        {"Enter", [](Shop& s) { s.shop->keyEvent(KeyboardEvent::KEY_DOWN(13)); }, false},
        {"middle click", [](Shop& s) { s.click(MouseButton::MIDDLE, 5, 5); }, false},
        {"left button released", [](Shop& s) { s.shop->mouseEvent(MouseEvent::UP(MouseButton::LEFT, 5, 5)); }, false},
    };
    for (const auto& c : cases) {
        Shop s(300);
        s.clickButton(2);
        s.frame(200, 200);
        const auto preview = s.shop->placementPreview;
        c.input(s);
        EXPECT_EQ(s.shop->placementPreview == nullptr, c.cancels) << c.what;
        EXPECT_EQ(s.engine->inEngine(*preview), !c.cancels) << c.what;
        EXPECT_EQ(s.economics->ore(), 300) << c.what;
        EXPECT_TRUE(s.told.empty()) << c.what;
        EXPECT_TRUE(s.satellites().empty()) << c.what;
    }

    // With nothing being placed, cancelling does nothing.
    Shop idle(300);
    idle.shop->keyEvent(KeyboardEvent::KEY_DOWN(27));
    idle.click(MouseButton::RIGHT, 128, 300);
    EXPECT_EQ(idle.shop->placementPreview, nullptr);
    EXPECT_EQ(idle.engine->entities.size(), 0u);
}

TEST(BuyUISystem, APlacementClickBeforeThePreviewHasAnOrbitIsIgnored) {
    Shop s(100, 1);
    s.clickButton(0);
    const auto preview = s.shop->placementPreview;
    // A double click: the second click comes before any frame has given the preview an orbit.
    s.clickButton(0);
    EXPECT_EQ(s.shop->placementPreview, preview);
    EXPECT_TRUE(s.engine->inEngine(*preview));
    EXPECT_TRUE(s.satellites().empty());
    EXPECT_EQ(s.economics->ore(), 100);
    EXPECT_TRUE(s.told.empty());

    // Once a frame has passed the click places as usual, on a real orbit.
    s.frame(128, 100);
    s.click(MouseButton::LEFT, 0, 0);
    ASSERT_EQ(s.satellites().size(), 1u);
    const auto& orbiter = *s.satellites()[0]->get<Orbiter>();
    EXPECT_EQ(orbiter.rX, 60);
    EXPECT_DOUBLE_EQ(orbiter.phase, -PI / 2);
    EXPECT_EQ(s.economics->ore(), 50);
}

TEST(BuyUISystem, SwitchedOffTheShopStillMakesPreviewsButPlacesNothing) {
    Shop s(300);
    s.shop->enabled = false;
    s.preview->enabled = false;
    // Choosing does not look at the switch.
    s.clickButton(0);
    ASSERT_NE(s.shop->placementPreview, nullptr);
    const auto preview = s.shop->placementPreview;
    s.frame(128, 100);
    // A left click while placing only drops the preview, also without an orbit.
    s.click(MouseButton::LEFT, 128, 100);
    EXPECT_EQ(s.shop->placementPreview, nullptr);
    EXPECT_FALSE(s.engine->inEngine(*preview));
    EXPECT_TRUE(s.satellites().empty());
    EXPECT_EQ(s.economics->ore(), 300);
    EXPECT_TRUE(s.told.empty());
    // The engine does not draw a switched-off shop.
    s.draw();
    EXPECT_EQ(s.fb().getIndex(102 - 8, 300), 0);
}

TEST(BuyUISystem, SatelliteRecipes) {
    struct Case {
        std::string type;
        int unlocked;
        int price;
        std::optional<double> health;
        std::optional<double> range;
        bool laser, fire, bomb;
    };
    const Case cases[] = {
        {"laser", 1, 50, 50, 40, true, false, false},
        {"fire", 2, 100, 75, 30, false, true, false},
        {"bomb", 3, 200, 100, {}, false, false, true},
        // A type that is not unlocked yet costs nothing.
        {"bomb", 1, 0, 100, {}, false, false, true},
        // Any other type gets only the common components.
        {"drone", 3, 0, {}, {}, false, false, false},
    };
    for (const auto& c : cases) {
        Shop s(0, c.unlocked);
        auto& sprites = s.booted.qub->rom->sprites;
        if (!sprites.count("sat_" + c.type)) sprites["sat_" + c.type] = sprites.at("sat_laser");
        const auto sat = s.shop->spawnSatellite(c.type);
        EXPECT_EQ(sat->name, "satellite");
        EXPECT_FALSE(s.engine->inEngine(*sat));

        EXPECT_EQ(sat->get<Spatial>()->x, 0);
        const auto& orbiter = *sat->get<Orbiter>();
        EXPECT_EQ(orbiter.phase + orbiter.rX + orbiter.rY + orbiter.angularSpeed, 0);
        const auto& sprite = *sat->get<Sprite>();
        EXPECT_EQ(sprite.sprite, sprites.at("sat_" + c.type));
        EXPECT_EQ(sprite.anchorX, 0.5);
        EXPECT_EQ(sprite.anchorY, 0.5);
        EXPECT_EQ(sat->get<HealthDisplay>()->offsetY, -8);
        const auto& emitter = *sat->get<Emitter>();
        EXPECT_EQ(emitter.interval, 0.1);
        EXPECT_EQ(emitter.perEmit, 1);
        EXPECT_EQ(emitter.radius, 0);
        EXPECT_EQ(emitter.maxTtl, 5.0);
        EXPECT_EQ(*emitter.colors, std::vector<int>{16});
        EXPECT_EQ(sat->get<CollisionCircle>()->radius, 3.0);
        EXPECT_EQ(sat->get<Aim>()->aimTo, ecs::core::classOf<Hostile>());
        EXPECT_EQ(sat->get<HasOre>()->ore, c.price) << c.type;
        EXPECT_EQ(sat->get<HasOre>()->valuePerPiece, 1);

        EXPECT_EQ(sat->has<Health>(), c.health.has_value()) << c.type;
        if (c.health) {
            EXPECT_EQ(sat->get<Health>()->max, *c.health) << c.type;
            EXPECT_EQ(sat->get<Health>()->current, *c.health) << c.type;
            EXPECT_TRUE(sat->get<Health>()->die);
        }
        EXPECT_EQ(sat->has<TriggerRadius>(), c.range.has_value()) << c.type;
        if (c.range) {
            EXPECT_EQ(sat->get<TriggerRadius>()->radius, *c.range) << c.type;
        }
        EXPECT_EQ(sat->has<LaserGun>(), c.laser) << c.type;
        EXPECT_EQ(sat->has<FireGun>(), c.fire) << c.type;
        EXPECT_EQ(sat->has<BombSpawn>(), c.bomb) << c.type;
        EXPECT_EQ(sat->componentCount(), 8u + c.health.has_value() + c.range.has_value() + c.laser + c.fire + c.bomb);
        if (c.fire) {
            EXPECT_EQ(sat->get<FireGun>()->totalDelay, 0.05);
        }

        // The preview of a satellite without reach shows no range circle.
        const auto preview = s.shop->spawnPreview(sat, 3, 4);
        EXPECT_EQ(preview->has<TriggerRadius>(), c.range.has_value()) << c.type;
        EXPECT_EQ(preview->componentCount(), 4u + c.range.has_value()) << c.type;
    }
}

TEST(BuyUISystem, ARomWithoutAPictureOrLabelIsToldAtStart) {
    for (const std::string name : {"sat_laser", "sat_fire", "sat_bomb", "50", "100", "200"}) {
        const auto booted = qubtest::bootShipped();
        booted.qub->rom->sprites.erase(name);
        EXPECT_EQ(qubtest::errorOf([&] { BuyUISystem shop(*booted.qub); }), "ROM has no sprite \"" + name + "\"");
    }
    Shop s(0);
    EXPECT_EQ(qubtest::errorOf([&] { (void)s.shop->spawnSatellite("drone"); }), "ROM has no sprite \"sat_drone\"");
}
