// The splash logo, drawn here as rows ('#' a logo pixel) and unpacked once into a one-bit picture.
#include "qub/data/SplashData.hpp"

#include <array>
#include <string_view>

namespace qub::data {

namespace {

// clang-format off
constexpr std::array<std::string_view, SplashData::HEIGHT> LOGO_ROWS = {
    ".############################.",
    "#............................#",
    "#............................#",
    "#............................#",
    "#..######..##....##.#######..#",
    "#.##....##.##....##.##....##.#",
    "#.##....##.##....##.##....##.#",
    "#.##....##.##....##.##....##.#",
    "#.##....##.##....##.#######..#",
    "#.##....##.##....##.##....##.#",
    "#.##....##.##....##.##....##.#",
    "#.##..#.##.##....##.##....##.#",
    "#.##...###.##....##.##....##.#",
    "#..#######..######..#######..#",
    "#.......##...................#",
    "#............................#",
    "#............................#",
    "#............................#",
    "#............................#",
    "#............................#",
    "#..######...#.#.#....######..#",
    "#..######....#.#.#...#....#..#",
    "#..######...#.#.#....#....#..#",
    "#..######....#.#.#...######..#",
    "#............................#",
    "#............................#",
    "#............................#",
    "#............................#",
    ".############################.",
};
// clang-format on

std::vector<std::uint8_t> unpack() {
    // Rows are flattened in order, so pixel (x, y) lands at y * WIDTH + x. Any character other
    // than '#' gives 0.
    std::vector<std::uint8_t> pixels;
    // Nothing checks that a row has WIDTH characters; a shorter or longer row would shift every
    // later row.
    pixels.reserve(static_cast<std::size_t>(SplashData::WIDTH * SplashData::HEIGHT));
    for (const std::string_view row : LOGO_ROWS)
        for (const char c : row) pixels.push_back(c == '#' ? 1 : 0);
    return pixels;
}

} // namespace

// Built once during static initialisation and never changed afterwards.
const std::vector<std::uint8_t> SplashData::DATA = unpack();

} // namespace qub::data
