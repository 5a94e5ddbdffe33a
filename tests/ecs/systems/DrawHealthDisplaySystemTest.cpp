// Health bars: shown for a while after a change of health, hidden again, and drawn with the filled part one
// pixel longer than the fraction.
#include "LifecycleWorld.hpp"

#include "ecs/components/HealthDisplay.hpp"
#include "ecs/systems/DrawHealthDisplaySystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"

#include <gtest/gtest.h>

using namespace lifetest;
using namespace ecs::components;
using namespace ecs::systems;

namespace {

struct BarWorld {
    std::shared_ptr<DrawHealthDisplaySystem> bars = std::make_shared<DrawHealthDisplaySystem>();
    std::shared_ptr<Engine> engine = engineWith({std::make_shared<EconomicsSystem>(nullptr), bars});

    EntityPtr carrier(double x, double y, double current, double max, const HealthDisplay& display) {
        auto e = std::make_shared<ecs::core::Entity>(std::string("meteor"));
        e->emplace<Spatial>(x, y);
        e->emplace<Health>(max, current);
        e->add(std::make_shared<HealthDisplay>(display));
        engine->add(e);
        return e;
    }
};

} // namespace

TEST(DrawHealthDisplaySystem, DrawsTheFilledPartUpToAndIncludingTheFraction) {
    struct Case {
        const char* what;
        double x;
        double y;
        double current;
        double max;
        HealthDisplay display;
        int left;
        int top;
        // One character a column of the bar: 'F' filled (13), 'e' empty (9); every row alike.
        std::string columns;
    };
    const std::vector<Case> cases = {
        {"full", 50.5, 40.5, 10, 10, HealthDisplay(), 45, 32, "FFFFFFFFFF"},
        {"half", 50, 40, 5, 10, HealthDisplay(), 45, 32, "FFFFFFeeee"},
        {"empty still shows its first pixel", 50, 40, 0, 10, HealthDisplay(), 45, 32, "Feeeeeeeee"},
        {"the planet's bar", 128, 160, 15, 30, HealthDisplay(0, -25, 30, 2), 113, 135,
         "FFFFFFFFFFFFFFFFeeeeeeeeeeeeee"},
        {"offsets and truncation toward zero", 3.5, 10.9, 7, 10, HealthDisplay(2, -3, 4, 3), 3, 7, "FFFe"},
    };
    for (const auto& c : cases) {
        BarWorld world;
        // Full health shows the bar on joining; it is drawn with the health of the moment.
        const auto e = world.carrier(c.x, c.y, c.max, c.max, c.display);
        world.engine->update(1.0 / 60);
        e->get<Health>()->current = c.current;
        const auto fb = screen();
        world.engine->render(*fb);
        const int width = static_cast<int>(c.columns.size());
        for (int row = 0; row < c.display.height; ++row)
            for (int i = 0; i < width; ++i)
                EXPECT_EQ(fb->getIndex(c.left + i, c.top + row), c.columns[i] == 'F' ? 13 : 9)
                    << c.what << " column " << i << " row " << row;
        EXPECT_EQ(pixelsOf(*fb, 0), 256 * 320 - width * c.display.height) << c.what;
    }
}

TEST(DrawHealthDisplaySystem, ShowsForTimeToShowAfterAChangeWithoutExtending) {
    struct Case {
        const char* what;
        double timeToShow;
        // Health set before the update of that number (0: never).
        int hitBeforeUpdate;
        // Whether the bar is up after each update of 0.25 s.
        std::vector<bool> shown;
    };
    const std::vector<Case> cases = {
        {"a new meteor shows its bar for a second", 1.0, 0, {true, true, true, true, false, false}},
        {"a hit while shown comes back after", 1.0, 2, {true, true, true, true, false, true, true}},
        {"a hit after hiding shows again", 1.0, 6, {true, true, true, true, false, true, true}},
        {"no time to show: never up", 0, 0, {false, false, false}},
    };
    for (const auto& c : cases) {
        BarWorld world;
        HealthDisplay display;
        display.timeToShow = c.timeToShow;
        const auto e = world.carrier(50, 50, 10, 10, display);
        std::vector<bool> shown;
        for (int update = 1; update <= static_cast<int>(c.shown.size()); ++update) {
            if (update == c.hitBeforeUpdate) e->get<Health>()->hit(4);
            world.engine->update(0.25);
            shown.push_back(e->get<HealthDisplay>()->show);
            const auto fb = screen();
            world.engine->render(*fb);
            EXPECT_EQ(fb->getIndex(45, 42) != 0, shown.back()) << c.what << " update " << update;
        }
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}
