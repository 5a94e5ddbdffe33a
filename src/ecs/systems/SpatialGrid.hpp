// Circles filed in a dense grid over their bounding box, for finding the ones that may meet a given circle
// without testing every one. It only narrows the candidates: callers still run their exact test on each one
// it gives, in item order, so they get the answer (and the order) that a full scan gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ecs::systems {

class SpatialGrid {
  public:
    // Cells start at width by height and grow where the circles are too spread out for that; circles of
    // radius above largest are left out of the cells and given to every query.
    SpatialGrid(double width, double height, double largest);

    void clear();
    // Item number size() is the circle of radius r around (x, y).
    void insert(double x, double y, double r);
    // Files the items inserted since clear into their cells; call before query.
    void build();
    [[nodiscard]] std::size_t size() const noexcept { return _x.size(); }

    // The items, ascending and each once, whose circle may meet the circle of radius r around (x, y). None is
    // plainly apart from it (d^2 > (r + ri)^2 (1 + 1e-9) with (r + ri)^2 >= 1e-300), and every item is given
    // that an exact test could accept which takes only circles closer than the sum of their radii (or than
    // its magnitude) or with one centre. Items the grid cannot place (a position or radius that is not
    // finite, a negative or large radius, a point far off) are candidates of every query, and a query it
    // cannot bound scans every item. Valid until the next query or clear.
    [[nodiscard]] std::span<const std::uint32_t> query(double x, double y, double r);

  private:
    [[nodiscard]] double columnOf(double x) const noexcept { return (x - _x0) / _width; }
    [[nodiscard]] double rowOf(double y) const noexcept { return (y - _y0) / _height; }

    double _baseWidth, _baseHeight;
    double _largest;
    // The items in item order.
    std::vector<double> _x, _y, _r;
    std::vector<std::uint32_t> _index;
    // The items no cell holds, ascending.
    std::vector<std::uint32_t> _wide;
    // The cells: row-major over the placed items' bounding box, cell c holding the placed items
    // [_start[c], _start[c + 1]) of the arrays below, ascending within it.
    double _width = 0, _height = 0;
    double _x0 = 0, _y0 = 0;
    std::int64_t _nx = 0, _ny = 0;
    // A query's half-side beyond its own radius: the largest placed radius and a margin.
    double _beyond = 0;
    std::vector<std::uint32_t> _start;
    std::vector<double> _cx, _cy, _cr;
    std::vector<std::uint32_t> _ci;
    std::vector<std::uint32_t> _cellOfItem;
    std::vector<std::uint32_t> _out;
    std::vector<std::uint32_t> _sorted;
};

} // namespace ecs::systems
