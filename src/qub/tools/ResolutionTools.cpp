/*
 * Turns a resolution into pixels: the tile form multiplies tile size by tile counts in 64 bits, so
 * an oversized product is rejected by the check rather than wrapping.
 */
#include "qub/tools/ResolutionTools.hpp"

#include "qub/Error.hpp"

#include <cstdint>
#include <string>

namespace qub::tools {

namespace {

int checkedSize(std::int64_t v) {
    if (v < 0 || v > INT32_MAX) throw Error("Invalid resolution: size " + std::to_string(v));
    return static_cast<int>(v);
}

} // namespace

PixelSize ResolutionTools::pixelSize(const Resolution& r) {
    if (r.tag == Resolution::Tag::TILES) {
        // For example, a tile size of 8 with 40 x 30 tiles gives 320 x 240.
        return {checkedSize(static_cast<std::int64_t>(r.tileSize) * r.hTiles),
                checkedSize(static_cast<std::int64_t>(r.tileSize) * r.vTiles)};
    }
    return {checkedSize(r.width), checkedSize(r.height)};
}

} // namespace qub::tools
