// Cels are clipped to the canvas on every side, so a cel that reaches past an edge never runs
// on into the next row or outside the buffer.
#include "qub/rom/tools/AseTools.hpp"

#include "ase/Ase.hpp"
#include "qub/Error.hpp"

#include <algorithm>
#include <cstring>
#include <string>

namespace qub::rom::tools {

namespace {

// The part of one layer's cel that lands on the canvas: rows top..bottom and columns
// left..right of the cel, which sits at (x, y).
struct Placement {
    // pixels holds the cel's rows, width bytes each; left..right and top..bottom are cel
    // coordinates, and the cel's pixel (col, row) goes to canvas (x + col, y + row).
    std::span<const std::uint8_t> pixels;
    std::int64_t width = 0, x = 0, y = 0;
    std::int64_t left = 0, right = 0, top = 0, bottom = 0;

    [[nodiscard]] bool empty() const { return left >= right || top >= bottom; }
    // The pixels one copy writes, such as 32 for an 8 x 4 overlap.
    [[nodiscard]] std::int64_t area() const { return empty() ? 0 : (right - left) * (bottom - top); }
};

std::int64_t canvasWidth(const ase::Ase& ase) { return std::max(ase.width(), 0); }
std::int64_t canvasHeight(const ase::Ase& ase) { return std::max(ase.height(), 0); }

// Calls `use` for every visible layer's cel in the frame, bottom layer first; adds the links
// followed to find the cels to `links`.
template <typename Use> void forEachPlacement(const ase::Ase& ase, int frame, std::int64_t& links, Use use) {
    const std::int64_t width = canvasWidth(ase);
    const std::int64_t height = canvasHeight(ase);
    for (std::size_t i = 0; i < ase.layers.size(); ++i) {
        // Null and hidden layers are skipped, so a hidden tile-map layer never reaches the copy.
        if (!ase.layers[i] || !ase.layers[i]->visible()) continue;
        int followed = 0;
        const auto cel = ase.resolveCel(frame, static_cast<int>(i), &followed);
        // Links count even when the cel they lead to has no pixels.
        links += followed;
        if (!cel || !cel->hasPixelData()) continue;
        Placement p;
        p.pixels = cel->pixelData();
        p.width = std::max(cel->width(), 0);
        // A zero width would divide by zero in the row count below.
        if (p.width == 0) continue;
        // Rows are capped to those the pixel data holds: width 10, declared height 8 and 55 bytes
        // give 5 rows.
        const std::int64_t h =
            std::min<std::int64_t>(std::max(cel->height(), 0), static_cast<std::int64_t>(p.pixels.size()) / p.width);
        p.x = cel->xPosition();
        p.y = cel->yPosition();
        // With canvas width 16, a cel 8 wide at x = -3 keeps columns 3..7 for canvas 0..4; at x =
        // 12 it keeps columns 0..3.
        p.left = std::max<std::int64_t>(0, -p.x);
        p.right = std::min(p.width, width - p.x);
        p.top = std::max<std::int64_t>(0, -p.y);
        p.bottom = std::min(h, height - p.y);
        if (!p.empty()) use(p);
    }
}

void checkFrame(const ase::Ase& ase, int frame) {
    if (frame < 0 || static_cast<std::size_t>(frame) >= ase.frames.size()) throw Error(OUT_OF_BOUNDS);
    const std::int64_t width = canvasWidth(ase);
    const std::int64_t height = canvasHeight(ase);
    if (width * height > AseTools::MAX_CANVAS)
        throw Error("Canvas too large: " + std::to_string(width) + " x " + std::to_string(height));
}

} // namespace

void AseTools::checkFlattenable(const ase::Ase& ase) {
    if (ase.colorDepth() != 8) throw Error("Only indexed aseprite files are allowed");
    const int transparent = ase.header->paletteEntry;
    if (transparent != 0) throw Error("Transparent colour index must be 0, not " + std::to_string(transparent));
    for (const auto& layer : ase.layers) {
        // Only visible tile-map layers are refused, since hidden layers are never merged.
        if (layer && layer->visible() && layer->chunk->layerType == ase::chunks::LayerChunk::TILEMAP_LAYER)
            throw Error("Tile-map layers are not supported: " + layer->name());
    }
}

// For a 100 x 100 canvas, one 20 x 20 cel inside it and 3 links followed, the cost is 10000 + 400
// + 3 * 64 = 10592.
std::int64_t AseTools::mergeCost(const ase::Ase& ase, int frame) {
    checkFrame(ase, frame);
    std::int64_t cost = canvasWidth(ase) * canvasHeight(ase);
    std::int64_t links = 0;
    forEachPlacement(ase, frame, links, [&cost](const Placement& p) { cost += p.area(); });
    return cost + links * LINK_COST;
}

void AseTools::boundFlattening(const ase::Ase& ase, int frames) {
    std::int64_t cost = 0;
    // The sum stops growing once it passes the limit, so later frames are not costed; a frame
    // count beyond the document fails in checkFrame.
    for (int i = 0; i < frames && cost <= MAX_FLATTENED; ++i) cost += mergeCost(ase, i);
    if (cost > MAX_FLATTENED)
        throw Error("Too much to flatten: " + std::to_string(frames) + " frames of " +
                    std::to_string(canvasWidth(ase)) + " x " + std::to_string(canvasHeight(ase)) + " with " +
                    std::to_string(ase.layers.size()) + " layers");
}

std::vector<std::uint8_t> AseTools::merge(const ase::Ase& ase, int frame) {
    checkFlattenable(ase);
    checkFrame(ase, frame);
    const std::int64_t width = canvasWidth(ase);
    const std::int64_t height = canvasHeight(ase);
    // The zero fill is the transparent background that uncovered pixels keep.
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(width * height), 0);
    std::int64_t links = 0;
    // Later, higher layers overwrite earlier ones pixel for pixel, 0 included, since each row is
    // copied whole.
    forEachPlacement(ase, frame, links, [&](const Placement& p) {
        for (std::int64_t j = p.top; j < p.bottom; ++j)
            std::memcpy(canvas.data() + (p.y + j) * width + p.x + p.left, p.pixels.data() + j * p.width + p.left,
                        static_cast<std::size_t>(p.right - p.left));
    });
    return canvas;
}

} // namespace qub::rom::tools
