#include "ecs/systems/SpatialGrid.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace ecs::systems {

namespace {

// Beyond this a coordinate's cell number is no longer small, and the rounding of the exact tests is no
// longer far below a pixel: such items are simply tested against everything.
constexpr double FAR = 1e9;
// A query reaches this much beyond the sum of the radii, so that rounding in an exact test can never
// accept a pair the grid kept apart.
constexpr double MARGIN = 1.0;
// The cells grow until there are at most this many per placed item (and a few): the grid then costs no
// more to fill than the items, however far apart they are.
constexpr double CELLS_PER_ITEM = 2;
constexpr double FEW_CELLS = 64;

bool placeable(double x, double y, double r, double largest) {
    return std::abs(x) <= FAR && std::abs(y) <= FAR && r >= 0 && r <= largest;
}

// Appends to out the items of [begin, end) of the arrays that are not plainly apart from the circle, and
// gives the new count.
inline std::size_t keepNear(const double* xs, const double* ys, const double* rs, const std::uint32_t* items,
                            std::size_t begin, std::size_t end, double x, double y, double r, std::uint32_t* out,
                            std::size_t kept) {
    for (std::size_t k = begin; k < end; ++k) {
        const double dx = xs[k] - x;
        const double dy = ys[k] - y;
        const double s = r + rs[k];
        const double reach = s * s;
        // Without a branch: most of the cells' items are apart, but not predictably so.
        const bool apart = (reach >= 1e-300) & (dx * dx + dy * dy > reach * (1 + 1e-9));
        out[kept] = items[k];
        kept += !apart;
    }
    return kept;
}

using Lanes = std::int32_t __attribute__((vector_size(16)));
constexpr std::size_t LANES = 4;
// Above this many a comparison sort is quicker.
constexpr std::size_t FEW = 48;

// Sorts the m distinct values of v ascending into to. A query keeps a dozen or so, from cells in no
// useful order, and a comparison sort of so few mispredicts at nearly every step: here each value's place
// is the count of the values below it, found lanes at a time without a branch on the values. v has room
// for LANES - 1 more values past m, which are overwritten.
void sortFew(std::uint32_t* v, std::size_t m, std::uint32_t* to) {
    for (std::size_t k = m; k < m + LANES - 1; ++k) v[k] = std::numeric_limits<std::int32_t>::max();
    for (std::size_t i = 0; i < m; ++i) {
        const auto value = static_cast<std::int32_t>(v[i]);
        const Lanes own = value - Lanes{};
        Lanes below{};
        for (std::size_t k = 0; k < m; k += LANES) {
            Lanes others;
            std::memcpy(&others, v + k, sizeof others);
            below -= others < own;
        }
        to[below[0] + below[1] + below[2] + below[3]] = v[i];
    }
}

} // namespace

SpatialGrid::SpatialGrid(double width, double height, double largest)
    : _baseWidth(width), _baseHeight(height), _largest(largest) {}

void SpatialGrid::clear() {
    _x.clear();
    _y.clear();
    _r.clear();
}

void SpatialGrid::insert(double x, double y, double r) {
    _x.push_back(x);
    _y.push_back(y);
    _r.push_back(r);
}

void SpatialGrid::build() {
    const std::size_t n = _x.size();
    _index.resize(n);
    std::iota(_index.begin(), _index.end(), 0u);
    _wide.clear();
    _cellOfItem.resize(n);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, largest = 0;
    std::size_t placed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!placeable(_x[i], _y[i], _r[i], _largest)) {
            _wide.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        if (placed++ == 0) {
            x0 = x1 = _x[i];
            y0 = y1 = _y[i];
        }
        x0 = std::min(x0, _x[i]);
        x1 = std::max(x1, _x[i]);
        y0 = std::min(y0, _y[i]);
        y1 = std::max(y1, _y[i]);
        largest = std::max(largest, _r[i]);
    }
    _x0 = x0;
    _y0 = y0;
    _beyond = largest + MARGIN;
    _width = _baseWidth;
    _height = _baseHeight;
    const double limit = FEW_CELLS + CELLS_PER_ITEM * static_cast<double>(placed);
    // Counted in doubles: a box 2e9 wide in small cells has more cells than an integer holds.
    while ((std::floor(columnOf(x1)) + 1) * (std::floor(rowOf(y1)) + 1) > limit) {
        _width *= 2;
        _height *= 2;
    }
    _nx = placed ? static_cast<std::int64_t>(std::floor(columnOf(x1))) + 1 : 0;
    _ny = placed ? static_cast<std::int64_t>(std::floor(rowOf(y1))) + 1 : 0;
    // A counting sort by cell, stable, so each cell holds its items ascending.
    _start.assign(static_cast<std::size_t>(_nx * _ny) + 1, 0);
    std::size_t w = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (w < _wide.size() && _wide[w] == i) {
            ++w;
            continue;
        }
        const auto cx = std::clamp(static_cast<std::int64_t>(std::floor(columnOf(_x[i]))), std::int64_t{0}, _nx - 1);
        const auto cy = std::clamp(static_cast<std::int64_t>(std::floor(rowOf(_y[i]))), std::int64_t{0}, _ny - 1);
        const auto c = static_cast<std::uint32_t>(cy * _nx + cx);
        _cellOfItem[i] = c;
        ++_start[c + 1];
    }
    std::partial_sum(_start.begin(), _start.end(), _start.begin());
    _cx.resize(placed);
    _cy.resize(placed);
    _cr.resize(placed);
    _ci.resize(placed);
    w = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (w < _wide.size() && _wide[w] == i) {
            ++w;
            continue;
        }
        const std::uint32_t k = _start[_cellOfItem[i]]++;
        _cx[k] = _x[i];
        _cy[k] = _y[i];
        _cr[k] = _r[i];
        _ci[k] = static_cast<std::uint32_t>(i);
    }
    // Filling moved every start to the next cell's; put them back.
    for (std::size_t c = _start.size() - 1; c > 0; --c) _start[c] = _start[c - 1];
    _start[0] = 0;
    _out.resize(n + LANES);
    _sorted.resize(n);
}

std::span<const std::uint32_t> SpatialGrid::query(double x, double y, double r) {
    const std::size_t n = _x.size();
    std::uint32_t* const out = _out.data();
    if (!(std::abs(x) <= FAR && std::abs(y) <= FAR && r >= 0 && r <= FAR))
        return {out, keepNear(_x.data(), _y.data(), _r.data(), _index.data(), 0, n, x, y, r, out, 0)};
    std::size_t kept = 0;
    if (_nx > 0) {
        const double q = r + _beyond;
        const double fx0 = std::floor(columnOf(x - q)), fx1 = std::floor(columnOf(x + q));
        const double fy0 = std::floor(rowOf(y - q)), fy1 = std::floor(rowOf(y + q));
        const auto nx = static_cast<double>(_nx), ny = static_cast<double>(_ny);
        if (fx1 >= 0 && fy1 >= 0 && fx0 < nx && fy0 < ny) {
            const auto cx0 = static_cast<std::int64_t>(std::max(fx0, 0.0));
            const auto cx1 = static_cast<std::int64_t>(std::min(fx1, nx - 1));
            const auto cy0 = static_cast<std::int64_t>(std::max(fy0, 0.0));
            const auto cy1 = static_cast<std::int64_t>(std::min(fy1, ny - 1));
            // A row's cells are adjacent in the arrays, so each row is one run.
            for (std::int64_t cy = cy0; cy <= cy1; ++cy) {
                const auto row = static_cast<std::size_t>(cy * _nx);
                kept = keepNear(_cx.data(), _cy.data(), _cr.data(), _ci.data(), _start[row + cx0],
                                _start[row + cx1 + 1], x, y, r, out, kept);
            }
        }
    }
    for (const std::uint32_t i : _wide)
        kept = keepNear(_x.data(), _y.data(), _r.data(), _index.data(), i, i + 1, x, y, r, out, kept);
    if (kept > FEW) {
        std::sort(out, out + kept);
        return {out, kept};
    }
    sortFew(out, kept, _sorted.data());
    return {_sorted.data(), kept};
}

} // namespace ecs::systems
