// One frame of a sprite: width x height palette indices of its sprite, row-major, and a display time.
#pragma once

#include <cstdint>
#include <vector>

namespace qub::display {

struct SpriteFrame {
    SpriteFrame(std::vector<std::uint8_t> data, int duration) : data(std::move(data)), duration(duration) {}

    std::vector<std::uint8_t> data;
    // Milliseconds.
    int duration;
};

} // namespace qub::display
