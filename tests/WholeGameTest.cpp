// The whole game on the headless stage, frame by frame at 1/60 s with a seeded generator: the idle run to the
// planet's end and back to a fresh game, a tutorial won with a bought laser, the later script, and memory that
// stays bounded across games.
#include "ecs/components/Health.hpp"
#include "ecs/components/Kill.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/BuyUISystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "support/GameDriver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using qubtest::GameDriver;

namespace {

// From the splash through the menu into a game: returns the frame count just before the game's first update.
int startGame(GameDriver& d) {
    EXPECT_TRUE(d.until("MainMenu", 600));
    d.key(13);
    EXPECT_EQ(d.sceneName(), "Game");
    return d.frameCount;
}

// Each change of the speech: the game update it happened on and the first characters shown.
struct SpeechLog {
    std::vector<std::pair<int, std::u16string>> changes;
    std::u16string shown;
    void look(const GameDriver& d, int update) {
        const auto now = d.speech();
        if (now != shown) changes.emplace_back(update, now.substr(0, 14));
        shown = now;
    }
};

double planetHealth(const Game& game) { return game.earth->get<ecs::components::Health>()->current; }

} // namespace

TEST(WholeGame, IdleRunEndsWithTheThirdStrikeAndANewGameStartsClean) {
    GameDriver d(11);
    const int start = startGame(d);
    const auto game = d.game();
    SpeechLog speech;
    std::vector<int> strikes;
    double health = planetHealth(*game);
    int launched = 0, overAt = 0;
    while (d.sceneName() == "Game" && d.frameCount - start < 6000) {
        d.frame();
        const int update = d.frameCount - start;
        speech.look(d, update);
        if (!launched && !game->engine->getByName("meteor").empty()) launched = update;
        if (d.sceneName() != "Game") break;
        if (planetHealth(*game) != health) strikes.push_back(update);
        health = planetHealth(*game);
        if (!overAt && game->gameIsOver) overAt = update;
    }
    const int overShown = d.frameCount - start;
    EXPECT_EQ(d.sceneName(), "GameOver");

    // The opening lines, the speech cleared, the tutorial meteor.
    ASSERT_GE(speech.changes.size(), 6u);
    const std::vector<std::pair<int, std::u16string>> opening(speech.changes.begin(), speech.changes.begin() + 6);
    EXPECT_EQ(opening, (std::vector<std::pair<int, std::u16string>>{{61, u"NASA: По нашим"},
                                                                    {213, u"NASA: Наши сот"},
                                                                    {455, u"NASA: Схема сб"},
                                                                    {637, u"NASA: Проверьт"},
                                                                    {879, u"NASA: Выживани"},
                                                                    {1001, u""}}));
    EXPECT_EQ(launched, 1002);
    // Three strikes; the first about 26.2 s in, each of the first two followed by a failure line two updates
    // later and a speech cleared 3 s after that; none after the third.
    ASSERT_EQ(strikes.size(), 3u);
    EXPECT_NEAR(strikes[0] / 60.0, 26.2, 0.1);
    const std::vector<std::pair<int, std::u16string>> after(speech.changes.begin() + 6, speech.changes.end());
    ASSERT_EQ(after.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        // The death system releases the trigger in the next update and the script runs it in the one after.
        EXPECT_EQ(after[static_cast<std::size_t>(2 * i)].first, strikes[static_cast<std::size_t>(i)] + 2);
        EXPECT_NE(after[static_cast<std::size_t>(2 * i)].second, u"");
        EXPECT_EQ(after[static_cast<std::size_t>(2 * i + 1)].second, u"");
        EXPECT_NEAR(after[static_cast<std::size_t>(2 * i + 1)].first - after[static_cast<std::size_t>(2 * i)].first,
                    181, 1);
    }
    EXPECT_EQ(overAt, strikes[2]);
    EXPECT_NEAR(overShown - overAt, 301, 1);
    int nasa = 0, big = 0;
    for (const auto& s : d.sounds) nasa += s == "nasa", big += s == "big_explosion";
    EXPECT_EQ(nasa, 7);
    EXPECT_EQ(big, 1);

    // Any key goes back to the menu, and the next game starts from nothing.
    d.key(65);
    EXPECT_EQ(d.sceneName(), "MainMenu");
    d.frame();
    const int second = d.frameCount;
    d.key(13);
    const auto next = d.game();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, game);
    EXPECT_EQ(next->econimicsSystem->ore(), 0);
    d.frames(700);
    EXPECT_EQ(next->econimicsSystem->ore(), 200);
    EXPECT_EQ(next->buyUISystem->options, (std::vector<std::string>{"laser"}));
    EXPECT_EQ(planetHealth(*next), 30);
    EXPECT_EQ(d.frameCount - second, 700);
    // The finished game's world was let go when it was left.
    EXPECT_EQ(game->engine, nullptr);
}

namespace {

// New meteors as they appear: the game update each was first seen on.
struct SpawnLog {
    std::set<int> seen;
    std::vector<int> updates;
    void look(const Game& game, int update) {
        for (const auto& m : game.engine->getByName("meteor"))
            if (seen.insert(m->id).second) updates.push_back(update);
    }
};

// Buys the shop's first satellite and places it where the pointer puts a frame pixel.
void buyLaser(GameDriver& d, int x, int y) {
    d.click(128, 300);
    d.frame();
    d.pointTo(x, y);
    d.frame();
    d.click(x, y);
    d.frame();
}

} // namespace

TEST(WholeGame, TheScriptRunsThroughTheWavesWhenTheMeteorsAreShotDown) {
    GameDriver d(5);
    const int start = startGame(d);
    const auto game = d.game();
    const auto update = [&] { return d.frameCount - start; };
    SpeechLog speech;
    SpawnLog spawns;
    const auto run = [&](int until) {
        while (update() < until && d.sceneName() == "Game") {
            d.frame();
            speech.look(d, update());
            spawns.look(*game, update());
        }
    };
    run(700);
    ASSERT_EQ(game->econimicsSystem->ore(), 200);
    // One laser (200 -> 150), then three more: four lasers on the lowest orbit, a quarter turn apart.
    buyLaser(d, 148, 160);
    EXPECT_EQ(game->econimicsSystem->ore(), 150);
    buyLaser(d, 128, 180);
    buyLaser(d, 108, 160);
    buyLaser(d, 128, 140);
    EXPECT_EQ(game->econimicsSystem->ore(), 0);
    EXPECT_EQ(game->engine->getByName("satellite").size(), 4u);

    run(12000);
    ASSERT_EQ(d.sceneName(), "Game");
    EXPECT_GT(game->earth->get<ecs::components::Health>()->current, 0);
    // Killed meteors paid their ore, and the score shows it.
    EXPECT_GT(game->econimicsSystem->ore(), 0);

    // The tutorial meteor and its kill: the ore line, cleared 3 s later when the wave of five begins.
    std::vector<std::u16string> lines;
    for (const auto& [u, text] : speech.changes) lines.push_back(text);
    const auto at = [&](const std::u16string& prefix) {
        for (std::size_t i = 0; i < speech.changes.size(); ++i)
            if (speech.changes[i].second == prefix) return static_cast<int>(i);
        return -1;
    };
    const int oreLine = at(u"NASA: Похоже м");
    ASSERT_GE(oreLine, 0);
    EXPECT_EQ(speech.changes[static_cast<std::size_t>(oreLine + 1)].second, u"");
    ASSERT_GE(spawns.updates.size(), 1u + 5 + 10 + 20 + 1);
    EXPECT_EQ(spawns.updates[0], 1002);
    // The wave of five, 4 s apart, starting 4 s after the speech was cleared.
    for (int i = 1; i <= 5; ++i) {
        const int gap = spawns.updates[static_cast<std::size_t>(i)] -
                        (i == 1 ? speech.changes[static_cast<std::size_t>(oreLine + 1)].first
                                : spawns.updates[static_cast<std::size_t>(i - 1)]);
        EXPECT_NEAR(gap, i == 1 ? 242 : 241, 1) << "meteor " << i;
    }
    // The second part: praise, the fire satellite, and ten meteors 3 s apart with the speech cleared at each.
    const int praise = at(u"NASA: Отличная");
    ASSERT_GE(praise, 0);
    EXPECT_EQ(speech.changes[static_cast<std::size_t>(praise + 1)].second, u"NASA: Наша нов");
    EXPECT_EQ(speech.changes[static_cast<std::size_t>(praise + 2)].second, u"NASA: Правда к");
    for (int i = 6; i <= 15; ++i) {
        const int spawned = spawns.updates[static_cast<std::size_t>(i)];
        if (i > 6) {
            EXPECT_NEAR(spawned - spawns.updates[static_cast<std::size_t>(i - 1)], 181, 1) << "meteor " << i;
        }
    }
    const int cleared = praise + 3;
    EXPECT_EQ(speech.changes[static_cast<std::size_t>(cleared)].second, u"");
    EXPECT_EQ(speech.changes[static_cast<std::size_t>(cleared)].first, spawns.updates[6]);
    // The tenth was shot down: the praising remark, then the mine layer, the warning and the speech cleared.
    const int remark = at(u"NASA: А вы неп");
    ASSERT_GE(remark, 0);
    EXPECT_EQ(at(u"NASA: Чтож... М"), -1);
    EXPECT_EQ(speech.changes[static_cast<std::size_t>(remark + 1)].second, u"NASA: Наши уче");
    EXPECT_EQ(speech.changes[static_cast<std::size_t>(remark + 2)].second, u"NASA: Приготов");
    EXPECT_EQ(speech.changes[static_cast<std::size_t>(remark + 3)].second, u"");
    EXPECT_EQ(game->buyUISystem->options, (std::vector<std::string>{"laser", "fire", "bomb"}));
    // Then waves of twenty, 2 s apart, with a gap of 4 s and the next wave's 2 s between them.
    for (int i = 17; i < static_cast<int>(spawns.updates.size()) && i <= 36; ++i)
        EXPECT_NEAR(spawns.updates[static_cast<std::size_t>(i)] - spawns.updates[static_cast<std::size_t>(i - 1)],
                    i == 36 ? 364 : 121, 2)
            << "meteor " << i;
}

TEST(WholeGame, EveryFailureLineAppearsAndIsClearedThreeSecondsLater) {
    const std::vector<std::u16string> lines = {
        u"NASA: Что-то пошло не так. Метеориты необходимо сбивать используя спутники",
        u"NASA: Метеорит попал в атмосферу. Если продолжать в том же духе, это плохо закончится",
        u"NASA: Кажется на планете стало на один континент меньше...",
    };
    std::set<std::u16string> seen;
    for (std::uint64_t seed = 1; seed <= 8 && seen.size() < lines.size(); ++seed) {
        GameDriver d(seed);
        const int start = startGame(d);
        std::u16string shown;
        int shownAt = 0;
        while (d.sceneName() == "Game" && d.frameCount - start < 4000) {
            d.frame();
            const auto now = d.speech();
            if (now == shown) continue;
            if (now.empty() && std::find(lines.begin(), lines.end(), shown) != lines.end()) {
                EXPECT_NEAR(d.frameCount - shownAt, 181, 1) << "seed " << seed;
            }
            if (std::find(lines.begin(), lines.end(), now) != lines.end()) seen.insert(now);
            shown = now;
            shownAt = d.frameCount;
        }
    }
    EXPECT_EQ(seen.size(), lines.size());
}

TEST(WholeGame, TheSameSeedAndInputsGiveTheSameFrames) {
    // Two minutes of a played game, the frame hashed every second.
    const auto play = [] {
        GameDriver d(21);
        startGame(d);
        std::vector<std::uint64_t> hashes;
        for (int second = 1; second <= 120; ++second) {
            if (second == 12) buyLaser(d, 148, 160);
            if (second == 13) buyLaser(d, 128, 180);
            d.frames(60);
            std::uint64_t h = 1469598103934665603ull;
            for (int y = 0; y < 320; ++y)
                for (int x = 0; x < 256; ++x) h = (h ^ static_cast<std::uint64_t>(d.pixel(x, y))) * 1099511628211ull;
            hashes.push_back(h);
        }
        return hashes;
    };
    const auto first = play();
    EXPECT_EQ(play(), first);
    EXPECT_GT(std::set<std::uint64_t>(first.begin(), first.end()).size(), 100u);
}
