// The long run: the whole game as the program starts it, on the headless stage with a seeded generator, played
// by a random but plausible player (pointer, clicks on the shop and the playfield, Escape, right clicks, the
// console with random lines, keys on the menu and the game-over screen) for a span of game time, as fast as
// the machine allows. One line a game minute; the last line is the verdict, and the exit status follows it.
//   orvane_soak [--minutes N] [--seed S]      (default: 60 minutes, seed 1)
#include "Game.hpp"
#include "MainMenu.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/systems/DrawParticlesSystem.hpp"
#include "support/GameDriver.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
#else
constexpr bool SANITIZED = false;
#endif

constexpr int FPS = 60;
constexpr double MAX_PEAK_MB = 40;
constexpr double MAX_GROWTH_MB = 2;

double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096 / (1024 * 1024);
}

double peakMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

// The player: decides once a frame, from its own generator so that the game's random numbers stay the game's.
class Player {
  public:
    explicit Player(std::uint64_t seed) : _rng(seed) {}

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
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(_rng) < p; }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
    int pick(std::initializer_list<int> values) {
        return *(values.begin() + between(0, static_cast<int>(values.size()) - 1));
    }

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

    std::mt19937_64 _rng;
    std::shared_ptr<Game> _game;
    int _budget = 0;
};

} // namespace

int main(int argc, char** argv) {
    int minutes = 60;
    std::uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--minutes")
            minutes = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else {
            std::fprintf(stderr, "usage: orvane_soak [--minutes N] [--seed S]\n");
            return 2;
        }
    }
    try {
        qubtest::GameDriver d(seed);
        Player player(seed * 7919 + 1);
        int games = 0, consoles = 0;
        std::string scene;
        std::shared_ptr<Game> current;
        double rssAt10 = 0, rssLast = 0;
        std::vector<std::string> faults;
        for (int minute = 1; minute <= minutes; ++minute) {
            for (int f = 0; f < 60 * FPS; ++f) {
                player.act(d);
                d.frame();
                if (const auto now = d.sceneName(); now != scene) {
                    consoles += now == "qub.features.devtools.console.ConsoleScene";
                    scene = now;
                }
                if (const auto g = d.game(); g && g != current) {
                    current = g;
                    ++games;
                }
            }
            std::size_t entities = 0, particles = 0, satellites = 0;
            if (current && current->engine) {
                entities = current->engine->entities.size();
                satellites = current->engine->getByName("satellite").size();
                if (const auto p = current->engine->getSystem<ecs::systems::DrawParticlesSystem>())
                    particles = p->particles.size();
            }
            rssLast = residentMB();
            if (minute == std::min(10, minutes)) rssAt10 = rssLast;
            std::printf("minute %3d: games %3d, consoles %3d, entities %5zu (satellites %3zu), particles %6zu, "
                        "resident %6.1f MB\n",
                        minute, games, consoles, entities, satellites, particles, rssLast);
            std::fflush(stdout);
            // Mines and fireballs come from satellites; anything beyond what they explain is a leak of entities.
            if (entities > 600 + 60 * satellites)
                faults.push_back("minute " + std::to_string(minute) + ": " + std::to_string(entities) +
                                 " entities for " + std::to_string(satellites) + " satellites");
        }
        const double peak = peakMB();
        if (!SANITIZED) {
            if (minutes >= 60 && rssLast - rssAt10 > MAX_GROWTH_MB)
                faults.push_back("resident memory grew by " + std::to_string(rssLast - rssAt10) +
                                 " MB after minute 10");
            if (peak > MAX_PEAK_MB) faults.push_back("peak resident memory " + std::to_string(peak) + " MB");
        }
        if (minutes >= 60 && games < 20) faults.push_back("only " + std::to_string(games) + " games in an hour");
        if (!faults.empty()) {
            for (const auto& f : faults) std::printf("fault: %s\n", f.c_str());
            std::printf("soak FAILED after %d minutes: %d games, peak resident %.1f MB\n", minutes, games, peak);
            return 1;
        }
        std::printf("soak passed: %d minutes, %d games, peak resident %.1f MB%s\n", minutes, games, peak,
                    SANITIZED ? " (sanitizer build: memory limits not applied)" : "");
        return 0;
    } catch (const std::exception& e) {
        std::printf("soak FAILED: %s\n", e.what());
        return 1;
    }
}
