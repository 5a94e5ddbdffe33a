// The tile set the drawing benchmarks share: 16 tiles of 8 x 8 with every index from 0 to 16 in them, so that
// transparent and opaque pixels alternate as in real art.
#pragma once

#include "qub/tiles/Tileset.hpp"

#include <cstdint>
#include <memory>
#include <vector>

inline std::shared_ptr<qub::tiles::Tileset> benchTileset() {
    auto set = std::make_shared<qub::tiles::Tileset>(8, 16, 16);
    for (int k = 0; k < 16; ++k) {
        std::vector<std::uint8_t> px(64);
        for (std::size_t i = 0; i < px.size(); ++i)
            px[i] = static_cast<std::uint8_t>((i + static_cast<std::size_t>(k)) % 17);
        set->createTile(std::move(px));
    }
    return set;
}
