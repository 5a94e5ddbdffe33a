// An off-screen indexed picture of its own, drawn through a colour list: value v becomes palette index
// colorMap[v]; value 0 is transparent. Changing the list recolours the picture without redrawing it.
#pragma once

#include "qub/display/Renderable.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace qub::graphics {

class Graphics : public display::Renderable {
  public:
    // A negative size is taken as 0.
    Graphics(int width, int height, std::optional<std::vector<int>> colorMap = std::nullopt);

    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    const int width;
    const int height;
    // A value at or past the end of the list draws index 0. With no list, non-zero values are not drawn.
    std::optional<std::vector<int>> colorMap;
    double x = 0;
    double y = 0;
    // width x height values, row-major.
    std::vector<std::uint8_t> buffer;
    // Called at the start of every render; the default does nothing.
    std::function<void(Graphics&)> draw = [](Graphics&) {};

    // Outside the picture: nothing. Stores the low 8 bits.
    void setPixel(int px, int py, int color = 1);
    // Four-connected, both ends drawn.
    void drawLine(int x0, int y0, int x1, int y1, int color = 1);
    // Filled, clipped to the picture.
    void drawRect(int x, int y, int w, int h, int color = 0);
    // Copies a w x h block (zeros included, not clipped: rows past the right edge continue on the next row);
    // throws "Invalid data size" when data is not w x h bytes.
    void drawImage(std::span<const std::uint8_t> data, int x, int y, int w, int h);
    void clear();

    void render(display::FrameBuffer& frameBuffer) override;
};

} // namespace qub::graphics
