// The long run: the whole game as the program starts it, on the headless stage with a seeded generator, played
// for a span of game time as fast as the machine allows. One line a game minute; the last line is the verdict,
// and the exit status follows it.
//   orvane_soak [--minutes N] [--seed S] [--player random|long]      (default: 60 minutes, seed 1, random)
// The random player pokes at every scene and loses game after game; the long player builds a fleet that keeps
// growing for as long as its game lasts (see LongPlayer.hpp), and the line shows what that costs a frame.
#include "Game.hpp"
#include "LongPlayer.hpp"
#include "RandomPlayer.hpp"
#include "Readings.hpp"
#include "support/GameDriver.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

using soak::FPS;

constexpr double MAX_PEAK_MB = 40;
constexpr double MAX_GROWTH_MB = 2;
constexpr double BUDGET_MS = 1000.0 / FPS;
// What a long game's world may hold in memory beyond the allowances above: an entity with its components,
// memberships and index entries (about 2 KB measured), and a particle (24 bytes in a list that doubles as it
// grows, with the smaller lists it left behind).
constexpr double KB_PER_ENTITY = 4;
constexpr double KB_PER_PARTICLE = 0.0625;

// Mines and fireballs come from satellites; anything beyond what they explain is a leak of entities.
void checkEntities(int minute, const soak::World& w, std::vector<std::string>& faults) {
    if (w.entities > 600 + 60 * w.satellites)
        faults.push_back("minute " + std::to_string(minute) + ": " + std::to_string(w.entities) + " entities for " +
                         std::to_string(w.satellites) + " satellites");
}

int verdict(const std::vector<std::string>& faults, const std::string& failed, const std::string& passed) {
    if (!faults.empty()) {
        for (const auto& f : faults) std::printf("fault: %s\n", f.c_str());
        std::printf("soak FAILED after %s\n", failed.c_str());
        return 1;
    }
    std::printf("soak passed: %s%s\n", passed.c_str(),
                soak::SANITIZED ? " (sanitizer build: memory limits not applied)" : "");
    return 0;
}

int randomSoak(qubtest::GameDriver& d, int minutes, std::uint64_t seed) {
    soak::RandomPlayer player(seed * 7919 + 1);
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
        const auto w = soak::worldOf(current);
        rssLast = soak::residentMB();
        if (minute == std::min(10, minutes)) rssAt10 = rssLast;
        std::printf("minute %3d: games %3d, consoles %3d, entities %5zu (satellites %3zu), particles %6zu, "
                    "resident %6.1f MB\n",
                    minute, games, consoles, w.entities, w.satellites, w.particles, rssLast);
        std::fflush(stdout);
        checkEntities(minute, w, faults);
    }
    const double peak = soak::peakMB();
    if (!soak::SANITIZED) {
        if (minutes >= 60 && rssLast - rssAt10 > MAX_GROWTH_MB)
            faults.push_back("resident memory grew by " + std::to_string(rssLast - rssAt10) + " MB after minute 10");
        if (peak > MAX_PEAK_MB) faults.push_back("peak resident memory " + std::to_string(peak) + " MB");
    }
    if (minutes >= 60 && games < 20) faults.push_back("only " + std::to_string(games) + " games in an hour");
    char failed[160], passed[160];
    std::snprintf(failed, sizeof failed, "%d minutes: %d games, peak resident %.1f MB", minutes, games, peak);
    std::snprintf(passed, sizeof passed, "%d minutes, %d games, peak resident %.1f MB", minutes, games, peak);
    return verdict(faults, failed, passed);
}

// Memory that a world of this size may legitimately hold.
double worldMB(std::size_t entities, std::size_t particles) {
    return (static_cast<double>(entities) * KB_PER_ENTITY + static_cast<double>(particles) * KB_PER_PARTICLE) / 1024;
}

int longSoak(qubtest::GameDriver& d, int minutes, std::uint64_t seed) {
    using Clock = std::chrono::steady_clock;
    soak::LongPlayer player(seed * 7919 + 1);
    std::shared_ptr<Game> current;
    bool lost = false;
    std::size_t largestFleet = 0, mostEntities = 0, mostParticles = 0, entitiesAt10 = 0, particlesAt10 = 0;
    double rssAt10 = 0, rssLast = 0, worstMs = 0, totalMs = 0;
    std::vector<std::string> faults;
    for (int minute = 1; minute <= minutes; ++minute) {
        double minuteMs = 0, minuteWorstMs = 0;
        // Fireballs fly only while a meteor is in reach, so the minute's busiest frame tells more than its last.
        std::size_t minuteFireBalls = 0;
        for (int f = 0; f < 60 * FPS; ++f) {
            player.act(d);
            const auto start = Clock::now();
            d.frame();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            minuteMs += ms;
            minuteWorstMs = std::max(minuteWorstMs, ms);
            const auto g = d.game();
            if (g && g != current) {
                current = g;
                lost = false;
            }
            if (!g || !g->engine) continue;
            const auto w = soak::worldOf(g);
            mostEntities = std::max(mostEntities, w.entities);
            minuteFireBalls = std::max(minuteFireBalls, w.fireBalls);
            mostParticles = std::max(mostParticles, w.particles);
            largestFleet = std::max(largestFleet, w.satellites);
            // The satellites have their death sentence but are still in the world in the frame the planet fell.
            if (g->gameIsOver && !lost) {
                lost = true;
                const int seconds = d.frameCount / FPS;
                std::printf("minute %3d: game %d lost at %d:%02d of game time; its fleet of %zu goes with the "
                            "planet, and the next game starts from none\n",
                            minute, player.games(), seconds / 60, seconds % 60, w.satellites);
            }
        }
        totalMs += minuteMs;
        worstMs = std::max(worstMs, minuteWorstMs);
        const auto w = soak::worldOf(current);
        const int ore = current && current->econimicsSystem ? current->econimicsSystem->ore() : 0;
        rssLast = soak::residentMB();
        if (minute == std::min(10, minutes)) {
            rssAt10 = rssLast;
            entitiesAt10 = mostEntities;
            particlesAt10 = mostParticles;
        }
        std::printf(
            "minute %3d: game %d %-8s fleet %4zu (laser %4zu, fire %4zu, mines %4zu), meteors %3zu, "
            "fireballs %4zu (most %4zu), bombs %5zu, particles %6zu, entities %6zu, ore %5d; frame mean %6.1f%%, "
            "worst %7.1f%% of %.1f ms; resident %6.1f MB\n",
            minute, player.games(), d.sceneName().c_str(), w.satellites, w.lasers, w.fireGuns, w.mineLayers, w.meteors,
            w.fireBalls, minuteFireBalls, w.bombs, w.particles, w.entities, ore,
            100 * minuteMs / (60 * FPS) / BUDGET_MS, 100 * minuteWorstMs / BUDGET_MS, BUDGET_MS, rssLast);
        std::fflush(stdout);
        checkEntities(minute, w, faults);
    }
    if (player.astray() > 0)
        faults.push_back(std::to_string(player.astray()) + " satellites were placed off the orbit aimed at");
    // A growing fleet grows the world, and memory with it: the limits of the random soak hold with an
    // allowance for the largest world seen, and growth after minute 10 must be explained by the world's.
    const double peak = soak::peakMB();
    if (!soak::SANITIZED) {
        const double peakLimit = MAX_PEAK_MB + worldMB(mostEntities, mostParticles);
        if (peak > peakLimit)
            faults.push_back("peak resident memory " + std::to_string(peak) + " MB, over " + std::to_string(peakLimit) +
                             " MB for the largest world");
        const double growthLimit = MAX_GROWTH_MB + worldMB(mostEntities - entitiesAt10, mostParticles - particlesAt10);
        if (minutes > 10 && rssLast - rssAt10 > growthLimit)
            faults.push_back("resident memory grew by " + std::to_string(rssLast - rssAt10) +
                             " MB after minute 10, over " + std::to_string(growthLimit) + " MB for the world's growth");
    }
    char summary[320];
    std::snprintf(summary, sizeof summary,
                  "%d minutes of the long game, %d games, %d satellites placed, largest fleet %zu, at most %zu "
                  "entities and %zu particles, frame mean %.1f%%, worst %.1f%% of %.1f ms, peak resident %.1f MB",
                  minutes, player.games(), player.placed(), largestFleet, mostEntities, mostParticles,
                  100 * totalMs / (60.0 * FPS * minutes) / BUDGET_MS, 100 * worstMs / BUDGET_MS, BUDGET_MS, peak);
    return verdict(faults, summary, summary);
}

} // namespace

int main(int argc, char** argv) {
    int minutes = 60;
    std::uint64_t seed = 1;
    std::string player = "random";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--minutes")
            minutes = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (flag == "--player" && (std::string(argv[i + 1]) == "random" || std::string(argv[i + 1]) == "long"))
            player = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: orvane_soak [--minutes N] [--seed S] [--player random|long]\n");
            return 2;
        }
    }
    try {
        qubtest::GameDriver d(seed);
        return player == "long" ? longSoak(d, minutes, seed) : randomSoak(d, minutes, seed);
    } catch (const std::exception& e) {
        std::printf("soak FAILED: %s\n", e.what());
        return 1;
    }
}
