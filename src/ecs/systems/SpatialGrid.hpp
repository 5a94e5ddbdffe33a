// A uniform grid over items that each cover a square around a point, for finding what may lie within reach
// of a point without testing every item. It only narrows the candidates: callers still run their exact test
// on each candidate and keep what passes in item order, so they get the answer (and the order) that a full
// scan gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ecs::systems {

class SpatialGrid {
  public:
    explicit SpatialGrid(double cellSize);

    void clear();
    // Item number size() covers the square of half-side reach around (x, y).
    void insert(double x, double y, double reach);
    // Files the items inserted since clear into their cells; call before query.
    void build();
    [[nodiscard]] std::size_t size() const noexcept { return _count; }

    // Every item whose square may meet the square of half-side reach around (x, y), each once, in no
    // particular order: callers test them and put only the few that pass in item order. Items the grid
    // cannot place (a position or reach that is not finite, a negative or very
    // large reach, a point far off) are always candidates, and a query it cannot bound gets every item, so
    // nothing an exact test would accept is ever left out.
    void query(double x, double y, double reach, std::vector<std::uint32_t>& out);

  private:
    struct Span {
        std::int64_t x0, y0, x1, y1;
        [[nodiscard]] std::int64_t cells() const noexcept { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    };

    [[nodiscard]] bool spanOf(double x, double y, double reach, Span& span) const;
    [[nodiscard]] std::size_t bucketOf(std::int64_t cx, std::int64_t cy) const noexcept;

    double _cellSize;
    std::size_t _count = 0;
    std::vector<Span> _spans;
    std::vector<bool> _placed;
    std::vector<std::uint32_t> _wide;
    // The buckets as one array: bucket b holds _items[_start[b] .. _start[b + 1]), in item order. Cells that
    // hash alike share a bucket, which only adds candidates.
    std::vector<std::uint32_t> _start;
    std::vector<std::uint32_t> _items;
    std::size_t _mask = 0;
    // Marks the items already gathered by the current query.
    std::vector<std::uint32_t> _seen;
    std::uint32_t _stamp = 0;
};

} // namespace ecs::systems
