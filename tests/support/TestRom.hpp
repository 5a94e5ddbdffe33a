// A ROM that holds only a palette, for tests that boot an engine without real assets.
#pragma once

#include "qub/Palette.hpp"
#include "qub/rom/Rom.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace qubtest {

inline std::shared_ptr<qub::rom::Rom> romOfColors(const std::vector<std::uint32_t>& colors) {
    return std::make_shared<qub::rom::Rom>(
        qub::Palette(colors), qub::rom::Rom::AudioDataMap{}, qub::rom::Rom::TilesetMap{}, qub::rom::Rom::TilemapMap{},
        qub::rom::Rom::SpriteMap{}, qub::rom::Rom::FontMap{}, qub::rom::Rom::DataMap{});
}

} // namespace qubtest
