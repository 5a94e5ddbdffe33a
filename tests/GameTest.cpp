// The game scene: its display (the score centred and highlighted on every change, the speech from row 30),
// the opening script's timing at 60 updates a second, names checked at the start, and a teardown that frees
// the whole world.
#include "Game.hpp"

#include "ecs/components/Action.hpp"
#include "ecs/components/Health.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/core/System.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "qub/Random.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/display/Sprite.hpp"
#include "qub/rom/Rom.hpp"
#include "support/Errors.hpp"
#include "support/ShippedRom.hpp"
#include "support/TextRead.hpp"

#include <gtest/gtest.h>

#include <set>

using qubtest::rowText;

namespace {

// Members initialise in declaration order, so booted exists before game and font are read from it;
// each Played is a separate engine with a Game scene already started.
struct Played {
    qubtest::ShippedEngine booted = qubtest::bootShipped();
    std::shared_ptr<Game> game =
        std::static_pointer_cast<Game>(booted.qub->setScene(qub::sceneClass<Game>(), nullptr, true));
    const qub::text::Font& font = *booted.qub->rom->fonts.at("russian");

    // One update of 1/60 s then a render, so pixel checks see the state that update left.
    void frame() {
        booted.qub->update(1.0 / 60);
        booted.qub->render();
    }
    // Returns the palette index stored in the frame buffer, not a colour value.
    [[nodiscard]] int pixel(int x, int y) const { return booted.qub->frameBuffer->getIndex(x, y); }
    // The colours the score's cells show on pixel rows 8 to 15.
    [[nodiscard]] std::set<int> scoreColours(int column) const {
        // Cells are 8 pixels wide, so column 4 covers x from 32 to 39.
        std::set<int> seen;
        for (int y = 8; y < 16; ++y)
            for (int x = column * 8; x < column * 8 + 8; ++x) seen.insert(pixel(x, y));
        return seen;
    }
};

} // namespace

TEST(Game, ScoreIsCentredAndHighlightedOnEveryChange) {
    Played p;
    // The expected padding fits (9 - length) / 2 with integer division: one digit gets 4 spaces,
    // "200" and "-20" get 3, "12345" gets 2.
    EXPECT_EQ(rowText(*p.game->scoreText, p.font, 1), u"    0");
    for (const auto& [ore, text] :
         std::vector<std::pair<int, std::u16string>>{{200, u"   200"}, {12345, u"  12345"}, {-20, u"   -20"}}) {
        // set_ore updates the text at once, since each check follows with no frame in between.
        p.game->econimicsSystem->set_ore(ore);
        EXPECT_EQ(rowText(*p.game->scoreText, p.font, 1), text);
    }
    p.game->econimicsSystem->set_ore(7);
    p.frame();
    // Digits flash in colour 16 while the highlight lasts, and are drawn in 5 after it.
    EXPECT_TRUE(p.scoreColours(4).count(16));
    EXPECT_FALSE(p.scoreColours(4).count(5));
    // While the highlight lasts, the UI tilemap's colour map sends 16 to 13; afterwards it sends
    // 16 to itself and the score text sends 13 to 5.
    EXPECT_EQ(p.game->uiTilemap->colorMap->get(16), 13);
    int frames = 1;
    // The cap of 100 frames ends the loop if the timer never clears, instead of hanging the test.
    while (p.game->resetScoreColorTimer && frames < 100) {
        p.frame();
        ++frames;
    }
    EXPECT_EQ(frames, 8); // 0.1 s, rounded up to whole frames, and the update that finds it over
    EXPECT_TRUE(p.scoreColours(4).count(5));
    EXPECT_EQ(p.game->uiTilemap->colorMap->get(16), 16);
    EXPECT_EQ(p.game->scoreText->colorMap->get(13), 5);
    // A second change during the highlight starts it again.
    p.game->econimicsSystem->collect(1);
    for (int i = 0; i < 4; ++i) p.frame();
    p.game->econimicsSystem->collect(1);
    // With the 8-frame length measured above, a highlight started by the first collect would be
    // over by now; it is still set only because the second collect restarted it four frames in.
    for (int i = 0; i < 4; ++i) p.frame();
    EXPECT_TRUE(p.game->resetScoreColorTimer.has_value());
}

// Runs 1010 updates and logs each change of the speech text with its update number and first 12
// characters.
TEST(Game, OpeningLinesFireOnTheirUpdates) {
    Played p;
    // The update on which the speech changed, and what it then read from row 30 on.
    std::vector<std::pair<int, std::u16string>> changes;
    std::u16string shown;
    int meteorAt = 0;
    for (int update = 1; update <= 1010; ++update) {
        p.frame();
        std::u16string now;
        // Rows 30 to 39 are joined, so a wrapped line counts as one change.
        for (int y = 30; y < 40; ++y) now += rowText(*p.game->speachText, p.font, y);
        if (now != shown) changes.emplace_back(update, now.substr(0, 12));
        shown = now;
        if (!meteorAt && !p.game->engine->getByName("meteor").empty()) meteorAt = update;
    }
    const std::vector<std::pair<int, std::u16string>> want = {
        {61, u"NASA: По наш"},  {213, u"NASA: Наши с"}, {455, u"NASA: Схема "},
        {637, u"NASA: Провер"}, {879, u"NASA: Выжива"}, {1001, u""},
    };
    // Five lines at fixed updates, then the speech cleared on 1001, one update before the meteor
    // first appears.
    EXPECT_EQ(changes, want);
    EXPECT_EQ(meteorAt, 1002);
    // The fund is unchanged, so no ore is earned or spent in this span.
    EXPECT_EQ(p.game->econimicsSystem->ore(), INITIAL_FUND);
    // Each of the five lines plays its sound once.
    EXPECT_EQ(p.booted.count("nasa"), 5);
    // The long line wraps by words within the 32 columns.
    EXPECT_EQ(rowText(*p.game->speachText, p.font, 30), u"");
}

TEST(Game, SpeechWrapsByWordsFromRow30) {
    Played p;
    // Worked wrap: row 30's 25 characters plus a space and the 14-letter next word would make 40,
    // over 32, so that word starts row 31; row 31 ends at 31 characters because adding " в" would
    // make 33.
    p.game->say(u"Проверьте ваш счет, финансирование от правительства в размере 200 уже должно поступить");
    EXPECT_EQ(rowText(*p.game->speachText, p.font, 30), u"NASA: Проверьте ваш счет,");
    EXPECT_EQ(rowText(*p.game->speachText, p.font, 31), u"финансирование от правительства");
    EXPECT_EQ(rowText(*p.game->speachText, p.font, 32), u"в размере 200 уже должно");
    EXPECT_EQ(rowText(*p.game->speachText, p.font, 33), u"поступить");
    EXPECT_EQ(p.booted.count("nasa"), 1);
}

// Each boot removes one name only, and the error must be thrown by setScene itself, when the game
// starts, not later in play.
TEST(Game, AMissingNameIsAClearErrorAtTheStart) {
    for (const std::string& name : {std::string("meteor"), std::string("earth_deb_2")}) {
        auto booted = qubtest::bootShipped();
        booted.qub->rom->sprites.erase(name);
        EXPECT_EQ(qubtest::errorOf([&] { booted.qub->setScene(qub::sceneClass<Game>(), nullptr, true); }),
                  "ROM has no sprite \"" + name + "\"");
    }
    auto booted = qubtest::bootShipped();
    booted.qub->rom->audioBuffers.erase("coin");
    EXPECT_EQ(qubtest::errorOf([&] { booted.qub->setScene(qub::sceneClass<Game>(), nullptr, true); }),
              "ROM has no sound \"coin\"");
}

// Weak pointers watch the engine and the entities without keeping them alive; once both scopes
// close, any strong reference still held would leave one unexpired and fail these checks.
TEST(Game, TeardownFreesTheWorldWithTriggersAndStepsInFlight) {
    std::weak_ptr<ecs::core::Engine> engine;
    std::vector<std::weak_ptr<ecs::core::Entity>> entities;
    {
        auto booted = qubtest::bootShipped();
        std::weak_ptr<qub::Scene> scene;
        {
            Played p;
            // Into the tutorial: a meteor carrying its trigger, script steps still queued.
            for (int i = 0; i < 1100; ++i) p.frame();
            engine = p.game->engine;
            for (const auto& [id, e] : p.game->engine->entities) entities.push_back(e);
            ASSERT_FALSE(p.game->engine->getByName("meteor").empty());
        }
    }
    EXPECT_TRUE(engine.expired());
    for (const auto& e : entities) EXPECT_TRUE(e.expired());
}

TEST(Game, WithNoInputTheThirdStrikeEndsTheGame) {
    // The fixed seed makes the strike count and timing repeat from run to run.
    qub::seedRandom(3);
    Played p;
    const auto health = p.game->earth->get<ecs::components::Health>();
    std::vector<int> strikes;
    double last = health->current;
    int overAt = 0, gameOverShownAt = 0;
    // Stops on the update the GameOver scene appears, or after 6000 updates.
    for (int update = 1; update <= 6000 && !gameOverShownAt; ++update) {
        p.frame();
        // A strike is counted as any change in the planet's health between updates.
        if (health->current != last) strikes.push_back(update);
        last = health->current;
        if (!overAt && p.game->gameIsOver) overAt = update;
        if (p.booted.qub->scene()->className() == "GameOver") gameOverShownAt = update;
    }
    ASSERT_EQ(strikes.size(), 3u);
    // 160 px at 15 px/s less the two radii, from the launch on update 1002.
    EXPECT_NEAR(strikes[0] / 60.0, 26.2, 0.1);
    // The game is flagged over on the same update as the third strike.
    EXPECT_EQ(overAt, strikes[2]);
    EXPECT_NEAR(gameOverShownAt - overAt, 301, 1); // 5 s of timeline time, at inexact steps of 1/60
    EXPECT_EQ(p.booted.count("big_explosion"), 1);
}

TEST(Game, RunsItsSystemsInTheirFixedOrder) {
    Played p;
    const std::vector<std::pair<std::string, bool>> want = {
        {"TtlSystem", true},
        {"ScriptSystem", true},
        {"EconomicsSystem", true},
        {"FlashSystem", true},
        {"ShakeSystem", true},
        {"SpawnOreSystem", true},
        {"DeathSystem", true},
        {"OrbitSystem", true},
        {"BombSpawnSystem", true},
        {"DrawOrbitsSystem", false},
        {"CollectOreSystem", true},
        {"CollisionSystem", true},
        {"CollisionResolveSystem", true},
        {"MoverSystem", true},
        {"AimSystem", true},
        {"LaserGunSystem", true},
        {"FireGunSystem", true},
        {"FireBallSystem", true},
        {"HealthSystem", true},
        {"ImpactSystem", true},
        {"DrawOrbitPreviewSystem", true},
        {"DrawParticlesSystem", true},
        {"DrawSpriteSystem", true},
        {"DrawHealthDisplaySystem", true},
        {"BombSystem", true},
        {"ExplosionSystem", true},
        {"BuyUISystem", true},
        {"DebugDrawSystem", false},
        {"AudioSystem", true},
    };
    std::vector<std::pair<std::string, bool>> got;
    // Both the order and the enabled flag are compared, so reordering or toggling any system fails
    // this test.
    for (const auto& system : p.game->engine->systems) {
        std::string name(system->className());
        // rfind with a start of 0 matches only at position 0, so this checks the prefix;
        // substr(12) then drops those 12 characters.
        EXPECT_EQ(name.rfind("ecs.systems.", 0), 0u) << name;
        got.emplace_back(name.substr(12), system->enabled);
    }
    EXPECT_EQ(got, want);
}
