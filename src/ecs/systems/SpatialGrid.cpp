#include "ecs/systems/SpatialGrid.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ecs::systems {

namespace {

// Beyond this a coordinate's cell number is no longer small, and the rounding of the exact tests is no
// longer far below a pixel: such items are simply tested against everything.
constexpr double FAR = 1e9;
// Squares are widened by this much, so that rounding in an exact test can never accept a pair the grid
// kept apart.
constexpr double MARGIN = 1.0;
// An item covering more cells than this is cheaper to keep among the always-tested ones.
constexpr std::int64_t MAX_ITEM_CELLS = 16;
// A query covering more cells than this just takes every item.
constexpr std::int64_t MAX_QUERY_CELLS = 256;

} // namespace

SpatialGrid::SpatialGrid(double cellSize) : _cellSize(cellSize) {}

void SpatialGrid::clear() {
    _count = 0;
    _spans.clear();
    _placed.clear();
    _wide.clear();
}

bool SpatialGrid::spanOf(double x, double y, double reach, Span& span) const {
    if (!(reach >= 0) || !(std::abs(x) <= FAR) || !(std::abs(y) <= FAR) || !(reach <= FAR)) return false;
    const double r = reach + MARGIN;
    span.x0 = static_cast<std::int64_t>(std::floor((x - r) / _cellSize));
    span.y0 = static_cast<std::int64_t>(std::floor((y - r) / _cellSize));
    span.x1 = static_cast<std::int64_t>(std::floor((x + r) / _cellSize));
    span.y1 = static_cast<std::int64_t>(std::floor((y + r) / _cellSize));
    return true;
}

std::size_t SpatialGrid::bucketOf(std::int64_t cx, std::int64_t cy) const noexcept {
    const auto h =
        static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(cy) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(h ^ (h >> 29)) & _mask;
}

void SpatialGrid::insert(double x, double y, double reach) {
    Span span{};
    const bool placed = spanOf(x, y, reach, span) && span.cells() <= MAX_ITEM_CELLS;
    if (!placed) _wide.push_back(static_cast<std::uint32_t>(_count));
    _spans.push_back(span);
    _placed.push_back(placed);
    ++_count;
}

void SpatialGrid::build() {
    std::size_t entries = 0;
    for (std::size_t i = 0; i < _count; ++i)
        if (_placed[i]) entries += static_cast<std::size_t>(_spans[i].cells());
    std::size_t buckets = 16;
    while (buckets < entries * 2) buckets *= 2;
    _mask = buckets - 1;
    _start.assign(buckets + 1, 0);
    for (std::size_t i = 0; i < _count; ++i) {
        if (!_placed[i]) continue;
        const Span& s = _spans[i];
        for (std::int64_t cy = s.y0; cy <= s.y1; ++cy)
            for (std::int64_t cx = s.x0; cx <= s.x1; ++cx) ++_start[bucketOf(cx, cy) + 1];
    }
    std::partial_sum(_start.begin(), _start.end(), _start.begin());
    _items.resize(entries);
    std::vector<std::uint32_t> fill(_start.begin(), _start.end() - 1);
    // Filed in item order, so every bucket lists its items ascending.
    for (std::size_t i = 0; i < _count; ++i) {
        if (!_placed[i]) continue;
        const Span& s = _spans[i];
        for (std::int64_t cy = s.y0; cy <= s.y1; ++cy)
            for (std::int64_t cx = s.x0; cx <= s.x1; ++cx)
                _items[fill[bucketOf(cx, cy)]++] = static_cast<std::uint32_t>(i);
    }
    _seen.assign(_count, 0);
    _stamp = 0;
}

void SpatialGrid::query(double x, double y, double reach, std::vector<std::uint32_t>& out) {
    out.clear();
    if (_count == 0) return;
    Span span{};
    if (!spanOf(x, y, reach, span) || span.cells() > MAX_QUERY_CELLS) {
        out.resize(_count);
        std::iota(out.begin(), out.end(), 0u);
        return;
    }
    if (++_stamp == 0) {
        std::fill(_seen.begin(), _seen.end(), 0u);
        _stamp = 1;
    }
    for (std::int64_t cy = span.y0; cy <= span.y1; ++cy) {
        for (std::int64_t cx = span.x0; cx <= span.x1; ++cx) {
            const std::size_t b = bucketOf(cx, cy);
            for (std::uint32_t k = _start[b]; k < _start[b + 1]; ++k) {
                const std::uint32_t item = _items[k];
                if (_seen[item] == _stamp) continue;
                _seen[item] = _stamp;
                out.push_back(item);
            }
        }
    }
    // The always-tested items are in no bucket, so they cannot repeat.
    out.insert(out.end(), _wide.begin(), _wide.end());
}

} // namespace ecs::systems
