// A picture of 0xAARRGGBB pixels that a bitmap shows on the stage; the drivers upload it as it stands.
#pragma once

#include "qub/Error.hpp"
#include "stage/Rectangle.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace stage {

class BitmapData {
  public:
    // Larger pictures than any window could show are refused before anything is allocated.
    static constexpr int MAX_SIDE = 16384;

    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF)
        : _width(width), _height(height), _transparent(transparent) {
        if (width < 0 || height < 0 || width > MAX_SIDE || height > MAX_SIDE) {
            throw qub::Error("Invalid bitmap size: " + std::to_string(width) + " x " + std::to_string(height));
        }
        _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fillColor);
    }

    [[nodiscard]] int width() const noexcept { return _width; }
    [[nodiscard]] int height() const noexcept { return _height; }
    [[nodiscard]] bool transparent() const noexcept { return _transparent; }
    [[nodiscard]] Rectangle rect() const noexcept { return {0, 0, double(_width), double(_height)}; }

    // Writes outside the picture are ignored. The value is stored as given; an opaque picture is drawn without
    // blending, so its alpha byte does not show.
    void setPixel32(int x, int y, std::uint32_t color) noexcept {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(_width) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(_height)) {
            _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] =
                color;
        }
    }

    [[nodiscard]] std::uint32_t getPixel32(int x, int y) const noexcept {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(_width) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(_height)) {
            return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                           static_cast<std::size_t>(x)];
        }
        return 0;
    }

    // Fills the part of the rectangle that lies inside the picture (fractional edges are truncated; the edges are
    // clamped in floating point, so no size a caller passes can overflow).
    void fillRect(const Rectangle& r, std::uint32_t color) noexcept {
        const auto edge = [](double v, int hi) -> std::int64_t {
            if (!(v > 0.0)) return 0;
            return v >= double(hi) ? hi : static_cast<std::int64_t>(v);
        };
        const std::int64_t x0 = edge(r.x, _width);
        const std::int64_t y0 = edge(r.y, _height);
        const std::int64_t x1 = edge(r.x + r.width, _width);
        const std::int64_t y1 = edge(r.y + r.height, _height);
        if (x0 >= x1 || y0 >= y1) return;
        for (std::int64_t y = y0; y < y1; ++y) {
            auto row = _pixels.begin() + static_cast<std::ptrdiff_t>(y * _width);
            std::fill(row + x0, row + x1, color);
        }
    }

    // Row-major pixels, width × height.
    [[nodiscard]] std::span<const std::uint32_t> pixels() const noexcept { return _pixels; }

  private:
    int _width;
    int _height;
    bool _transparent;
    std::vector<std::uint32_t> _pixels;
};

} // namespace stage
