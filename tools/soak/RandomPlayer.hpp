// The soak's first player: random but plausible input in every scene (pointer, clicks on the shop and the
// playfield, Escape, right clicks, the console with random lines, keys on the menu and the game-over screen),
// buying a few satellites a game so that games end and new ones begin.
#pragma once

#include "Dice.hpp"
#include "Game.hpp"
#include "MainMenu.hpp"
#include "ecs/core/Engine.hpp"
#include "support/GameDriver.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace soak {

// Decides once a frame.
class RandomPlayer {
  public:
    explicit RandomPlayer(std::uint64_t seed) : _dice(seed) {}

    void act(qubtest::GameDriver& d) {
        const std::string scene = d.sceneName();
        if (scene == "qub.features.devtools.console.ConsoleScene") return console(d);
        if (scene == "MainMenu") return menu(d);
        if (scene == "GameOver") {
            if (chance(1.0 / 90)) d.key(pick({65, 13, 32, 27, 40}), 0);
            return;
        }
        if (scene == "Game") return game(d);
    }

  private:
    bool chance(double p) { return _dice.chance(p); }
    int between(int lo, int hi) { return _dice.between(lo, hi); }
    int pick(std::initializer_list<int> values) { return _dice.pick(values); }

    void menu(qubtest::GameDriver& d) {
        // Never the exit item: the pointer stays off the rows, and Enter is pressed only on the first item.
        d.pointTo(between(0, 255), between(0, 150));
        const auto m = std::dynamic_pointer_cast<MainMenu>(d.engine().scene());
        if (chance(1.0 / 120)) d.key(40);
        if (chance(1.0 / 60)) {
            if (m && m->currentItem() != 0)
                d.key(38);
            else
                d.key(13);
        }
    }

    void game(qubtest::GameDriver& d) {
        // Each game the player settles for a number of satellites, so that games last from a minute to several
        // and the planet falls in the end.
        const auto g = d.game();
        if (g != _game) {
            _game = g;
            _budget = between(0, 8);
        }
        const std::size_t satellites = g && g->engine ? g->engine->getByName("satellite").size() : 0;
        if (chance(0.2)) d.pointTo(between(0, 255), between(0, 319));
        // The shop's row of buttons, and the playfield where a preview is placed.
        if (satellites < static_cast<std::size_t>(_budget) && chance(1.0 / 60))
            d.click(between(95, 161), between(290, 310));
        if (chance(1.0 / 90)) d.click(between(20, 236), between(40, 280));
        if (chance(1.0 / 900)) d.click(between(0, 255), between(0, 319), 2);
        if (chance(1.0 / 900)) d.key(27);
        if (chance(1.0 / 1800)) d.key(192, '`');
    }

    void console(qubtest::GameDriver& d) {
        static const std::vector<std::string> lines = {"clear",   "help", "lsrom",   "about", "nothing",
                                                       "help me", "",     " lsrom ", "CLEAR"};
        if (chance(0.1)) {
            std::string line = lines[static_cast<std::size_t>(between(0, static_cast<int>(lines.size()) - 1))];
            // Long lines, and characters the font lacks.
            if (chance(0.2)) line = std::string(static_cast<std::size_t>(between(40, 300)), 'x') + "\x7f~{}";
            for (const char c : line) d.key(c >= 'a' && c <= 'z' ? c - 32 : c, static_cast<unsigned char>(c));
            if (chance(0.3)) d.key(8);
            d.key(13);
        }
        if (chance(1.0 / 30)) d.key(192, '`');
    }

    Dice _dice;
    std::shared_ptr<Game> _game;
    int _budget = 0;
};

} // namespace soak
