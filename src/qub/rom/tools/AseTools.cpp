// Cels are clipped to the canvas on every side, so a cel that reaches past an edge never runs
// on into the next row or outside the buffer.
#include "qub/rom/tools/AseTools.hpp"

#include "ase/Ase.hpp"
#include "qub/Error.hpp"

#include <algorithm>
#include <cstring>
#include <string>

namespace qub::rom::tools {

std::vector<std::uint8_t> AseTools::merge(const ase::Ase& ase, int frame) {
    if (ase.colorDepth() != 8) throw Error("Only indexed aseprite files are allowed");
    if (frame < 0 || static_cast<std::size_t>(frame) >= ase.frames.size()) throw Error(OUT_OF_BOUNDS);
    const std::int64_t width = std::max(ase.width(), 0);
    const std::int64_t height = std::max(ase.height(), 0);
    if (width * height > MAX_CANVAS)
        throw Error("Canvas too large: " + std::to_string(width) + " x " + std::to_string(height));
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(width * height), 0);
    for (std::size_t i = 0; i < ase.layers.size(); ++i) {
        if (!ase.layers[i] || !ase.layers[i]->visible()) continue;
        const auto cel = ase.resolveCel(frame, static_cast<int>(i));
        if (!cel || !cel->hasPixelData()) continue;
        const std::span<const std::uint8_t> pixels = cel->pixelData();
        const std::int64_t w = std::max(cel->width(), 0);
        if (w == 0) continue;
        const std::int64_t h =
            std::min<std::int64_t>(std::max(cel->height(), 0), static_cast<std::int64_t>(pixels.size()) / w);
        const std::int64_t x0 = cel->xPosition();
        const std::int64_t y0 = cel->yPosition();
        // The part of the cel that lies on the canvas.
        const std::int64_t left = std::max<std::int64_t>(0, -x0);
        const std::int64_t right = std::min(w, width - x0);
        const std::int64_t top = std::max<std::int64_t>(0, -y0);
        const std::int64_t bottom = std::min(h, height - y0);
        if (left >= right) continue;
        for (std::int64_t j = top; j < bottom; ++j) {
            std::memcpy(canvas.data() + (y0 + j) * width + x0 + left, pixels.data() + j * w + left,
                        static_cast<std::size_t>(right - left));
        }
    }
    return canvas;
}

} // namespace qub::rom::tools
