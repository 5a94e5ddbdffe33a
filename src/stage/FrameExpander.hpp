// Turns a bitmap data into 32-bit pixels of a window's own byte order, once per shown frame: indices that it
// follows go through a table of their colours in that order, its own 0xAARRGGBB pixels are reordered. Either at
// the picture's size (into a texture) or scaled nearest-neighbour into a larger picture (a window surface), with
// the sampling of a pixel's centre that a GPU uses for an unsmoothed scaled copy.
#pragma once

#include "stage/BitmapData.hpp"
#include "stage/IndexExpander.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace stage {

class FrameExpander {
  public:
    // Byte orders of a 32-bit pixel, named from the most significant byte.
    enum class Order { ARGB, ABGR, RGBA, BGRA };

    // The part of the destination that a scaled copy covered.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    explicit FrameExpander(Order order = Order::ARGB) : _order(order) {}

    [[nodiscard]] Order order() const noexcept { return _order; }
    [[nodiscard]] static std::uint32_t convert(std::uint32_t argb, Order order) noexcept;

    // The picture at its own size into rows of `pitch` pixels.
    void expand(const BitmapData& data, std::uint32_t* dst, int pitch);

    // The picture scaled onto the rectangle (x, y, width, height) of a dstWidth × dstHeight destination with rows
    // of `pitch` pixels: a destination pixel is covered when its centre lies inside the rectangle and shows the
    // source pixel under that centre. Clipped to the destination.
    Area scale(const BitmapData& data, std::uint32_t* dst, int pitch, int dstWidth, int dstHeight, double x, double y,
               double width, double height);

  private:
    void makeTable(const IndexedSource& source);
    // For each covered destination position the source position under its centre; returns the first covered one.
    static int sampleMap(std::vector<int>& map, double start, double length, int sourceSize, int dstSize);

    Order _order;
    std::array<std::uint32_t, 256> _table{};
    IndexExpander _expander{_table};
    std::vector<int> _columns;
    std::vector<int> _rows;
};

} // namespace stage
