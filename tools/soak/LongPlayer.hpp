// The long game's player: from the menu into a game, and there it never stops building. It saves for a
// satellite kind drawn at random among the unlocked ones, buys it the moment the ore covers it and places it
// on the orbit that holds the fewest of its satellites (a mine layer on one of the lowest), so that the fleet
// is spread over every height and a game that the fleet keeps alive goes on for as long as the soak runs. A
// lost game is followed by a new one.
#pragma once

#include "Dice.hpp"
#include "Game.hpp"
#include "MainMenu.hpp"
#include "Readings.hpp"
#include "ecs/components/OrbitPreview.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/systems/BuyUISystem.hpp"
#include "ecs/systems/EconomicsSystem.hpp"
#include "ecs/systems/OrbitSystem.hpp"
#include "support/GameDriver.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace soak {

class LongPlayer {
  public:
    explicit LongPlayer(std::uint64_t seed) : _dice(seed) {}

    // Games entered so far, satellites placed in all of them, and placements whose orbit came out other than
    // aimed (a fault of the player's aim, or of the preview it relies on).
    [[nodiscard]] int games() const noexcept { return _games; }
    [[nodiscard]] int placed() const noexcept { return _placed; }
    [[nodiscard]] int astray() const noexcept { return _astray; }

    void act(qubtest::GameDriver& d) {
        const std::string scene = d.sceneName();
        if (scene == "MainMenu") return menu(d);
        if (scene == "GameOver") {
            // A second's look at the verdict, then any key for the menu.
            if (++_waited > FPS) d.key(32, ' ');
            return;
        }
        _waited = 0;
        if (scene == "Game") game(d);
    }

  private:
    static constexpr double PI = 3.141592653589793;
    // A sweep of the mouse around the centre of at least a sixteenth of a turn sets the preview's direction;
    // an eighth leaves room for the pixel grid.
    static constexpr double SWEEP = PI / 8;
    // How often each kind is saved for, in unlock order (laser, fire, mine layer): mostly the cheap ore
    // earners, so that the fleet pays for itself, and enough fire and mines for their fireballs and bombs.
    static constexpr std::array<double, 3> KIND_WEIGHTS = {3, 2, 1};
    // Mine layers go on the lowest orbits only: there the mines catch what the guns let through, while farther
    // out they would take the guns' kills, which pay nothing, and starve the fleet (spread over every orbit,
    // they left 40 to 140 satellites after half an hour instead of 170).
    static constexpr int MINE_ORBITS = 3;

    enum class Step { CHOOSE, SWEEP, AIM, PLACE };

    void menu(qubtest::GameDriver& d) {
        // The pointer off the rows, so that only the keys choose the item.
        d.pointTo(0, 0);
        if (++_waited < FPS / 2) return;
        _waited = 0;
        const auto m = std::dynamic_pointer_cast<MainMenu>(d.engine().scene());
        d.key(m && m->currentItem() != 0 ? 38 : 13);
    }

    void game(qubtest::GameDriver& d) {
        const auto g = d.game();
        if (g != _game) {
            _game = g;
            ++_games;
            using ecs::systems::OrbitSystem;
            _perOrbit.assign(static_cast<std::size_t>(
                                 (OrbitSystem::MAX_ORBIT - OrbitSystem::MIN_ORBIT) / OrbitSystem::ORBIT_STEP + 1),
                             0);
            _step = Step::CHOOSE;
            _wanted = -1;
        }
        if (!g || !g->buyUISystem || !g->econimicsSystem || g->gameIsOver) return;
        auto& shop = *g->buyUISystem;
        // One step a frame: the preview reads the pointer once a frame, so the button, the sweep, the aim and
        // the placing click each need a frame of their own.
        switch (_step) {
        case Step::CHOOSE:
            if (shop.options.empty()) return;
            if (_wanted < 0 || _wanted >= static_cast<int>(shop.options.size())) _wanted = drawKind(shop);
            if (g->econimicsSystem->ore() < shop.prices.at(static_cast<std::size_t>(_wanted))) return;
            {
                const auto c = shop.buttonCenter(_wanted);
                d.click(c.x, c.y);
            }
            if (!shop.placementPreview) return;
            plan(*g, shop.options[static_cast<std::size_t>(_wanted)] == "bomb");
            _step = Step::SWEEP;
            return;
        case Step::SWEEP:
            d.pointTo(_sweepX, _sweepY);
            _step = Step::AIM;
            return;
        case Step::AIM:
            d.pointTo(_aimX, _aimY);
            _step = Step::PLACE;
            return;
        case Step::PLACE:
            if (shop.placementPreview)
                if (const auto* proposed = shop.placementPreview->ptr<ecs::components::OrbitPreview>())
                    _astray += proposed->rX != height(_orbit) || proposed->direction != (_growing ? -1.0 : 1.0);
            d.click(_aimX, _aimY);
            if (!shop.placementPreview) {
                ++_perOrbit[static_cast<std::size_t>(_orbit)];
                ++_placed;
            }
            _step = Step::CHOOSE;
            _wanted = -1;
            return;
        }
    }

    int drawKind(const ecs::systems::BuyUISystem& shop) {
        const std::size_t n = std::min(shop.options.size(), KIND_WEIGHTS.size());
        double total = 0;
        for (std::size_t i = 0; i < n; ++i) total += KIND_WEIGHTS[i];
        double r = _dice.uniform(0, total);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (r < KIND_WEIGHTS[i]) return static_cast<int>(i);
            r -= KIND_WEIGHTS[i];
        }
        return static_cast<int>(n) - 1;
    }

    static double height(int orbit) {
        return ecs::systems::OrbitSystem::MIN_ORBIT + orbit * ecs::systems::OrbitSystem::ORBIT_STEP;
    }

    // Where the sweep starts and where it ends (the aim), for the emptiest orbit allowed, the lowest first, at a random
    // phase. The preview turns the satellite the way the mouse was swept: from a larger angle down to the aim
    // makes the phase shrink, from a smaller one up makes it grow. A mine layer is always swept to grow, since
    // only a growing phase sows its orbit with more than one mine; the others either way.
    void plan(const Game& g, bool mineLayer) {
        const auto last = mineLayer ? _perOrbit.begin() + std::min<std::ptrdiff_t>(MINE_ORBITS, std::ssize(_perOrbit))
                                    : _perOrbit.end();
        _orbit = static_cast<int>(std::min_element(_perOrbit.begin(), last) - _perOrbit.begin());
        _growing = mineLayer || _dice.chance(0.5);
        // The sweep must not cross the left of the centre, where the angle jumps between pi and -pi.
        const double margin = SWEEP + 0.05;
        const double phase = _growing ? _dice.uniform(-PI + margin, PI) : _dice.uniform(-PI, PI - margin);
        const double from = _growing ? phase - SWEEP : phase + SWEEP;
        // Halfway between two snapped heights, so the pixel grid cannot tip it onto the next one.
        const double r = height(_orbit) + ecs::systems::OrbitSystem::ORBIT_STEP * 0.5;
        const auto orbits = g.engine->getSystem<ecs::systems::OrbitSystem>();
        const double cx = orbits ? orbits->centerX : 0, cy = orbits ? orbits->centerY : 0;
        // The driver puts the pointer on a pixel's centre, so the pixel that holds the point is the one to aim at.
        _sweepX = static_cast<int>(std::floor(cx + r * std::cos(from)));
        _sweepY = static_cast<int>(std::floor(cy + r * std::sin(from)));
        _aimX = static_cast<int>(std::floor(cx + r * std::cos(phase)));
        _aimY = static_cast<int>(std::floor(cy + r * std::sin(phase)));
    }

    Dice _dice;
    std::shared_ptr<Game> _game;
    int _games = 0, _placed = 0, _astray = 0, _waited = 0;
    Step _step = Step::CHOOSE;
    int _wanted = -1;
    std::vector<int> _perOrbit;
    int _orbit = 0;
    bool _growing = false;
    int _sweepX = 0, _sweepY = 0, _aimX = 0, _aimY = 0;
};

} // namespace soak
