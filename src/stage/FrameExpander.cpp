// A scaled row is expanded once for each source row and copied to the further destination rows that show the
// same source row, so a frame costs one table lookup per destination column of each source row.
#include "stage/FrameExpander.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace stage {

std::uint32_t FrameExpander::convert(std::uint32_t c, Order order) noexcept {
    switch (order) {
    case Order::ARGB:
        return c;
    case Order::ABGR:
        return (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
    case Order::RGBA:
        return (c << 8) | (c >> 24);
    case Order::BGRA:
        return __builtin_bswap32(c);
    }
    return c;
}

namespace {

// The inverse of convert: a pixel of the order back to 0xAARRGGBB.
std::uint32_t toARGB(std::uint32_t c, FrameExpander::Order order) noexcept {
    return order == FrameExpander::Order::RGBA ? (c >> 8) | (c << 24) : FrameExpander::convert(c, order);
}

// Source over destination, both 0xAARRGGBB, by the source's alpha.
std::uint32_t over(std::uint32_t s, std::uint32_t d) noexcept {
    const std::uint32_t a = s >> 24;
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 0xFF;
        const std::uint32_t dc = (d >> shift) & 0xFF;
        out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

} // namespace

void FrameExpander::makeTable(const IndexedSource& source) {
    const auto& colors = source.colors();
    for (std::size_t i = 0; i < colors.size(); ++i) _table[i] = convert(colors[i], _order);
    _expander.setTable(_table);
}

void FrameExpander::expand(const BitmapData& data, std::uint32_t* dst, int pitch) {
    const int w = data.width();
    const int h = data.height();
    if (IndexedSource* source = data.source()) {
        makeTable(*source);
        const std::uint8_t* in = source->indices();
        if (pitch == w) {
            _expander.expand(in, static_cast<std::size_t>(w) * static_cast<std::size_t>(h), dst);
            return;
        }
        for (int y = 0; y < h; ++y) {
            _expander.expand(in + static_cast<std::size_t>(y) * static_cast<std::size_t>(w),
                             static_cast<std::size_t>(w), dst + static_cast<std::ptrdiff_t>(y) * pitch);
        }
        return;
    }
    const std::uint32_t* in = data.pixels().data();
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* s = in + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(y) * pitch;
        if (_order == Order::ARGB) {
            std::memcpy(d, s, static_cast<std::size_t>(w) * 4);
        } else {
            for (int x = 0; x < w; ++x) d[x] = convert(s[x], _order);
        }
    }
}

int FrameExpander::sampleMap(std::vector<int>& map, double start, double length, int sourceSize, int dstSize) {
    map.clear();
    if (!(length > 0) || sourceSize <= 0) return 0;
    // Destination pixel p is covered when start <= p + 0.5 < start + length.
    const double first = std::ceil(start - 0.5);
    const double end = std::ceil(start + length - 0.5);
    const int from = static_cast<int>(std::clamp(first, 0.0, static_cast<double>(dstSize)));
    const int to = static_cast<int>(std::clamp(end, 0.0, static_cast<double>(dstSize)));
    const double step = static_cast<double>(sourceSize) / length;
    for (int p = from; p < to; ++p) {
        const double s = std::floor((p + 0.5 - start) * step);
        map.push_back(static_cast<int>(std::clamp(s, 0.0, static_cast<double>(sourceSize - 1))));
    }
    return from;
}

FrameExpander::Area FrameExpander::scale(const BitmapData& data, std::uint32_t* dst, int pitch, int dstWidth,
                                         int dstHeight, double x, double y, double width, double height) {
    const int w = data.width();
    Area area;
    // A centre exactly on the edge between two source pixels shows the later one. (A GPU decides such a tie by
    // the rounding of its interpolation, so there either neighbour may show.)
    area.x = sampleMap(_columns, x, width, w, dstWidth);
    area.y = sampleMap(_rows, y, height, data.height(), dstHeight);
    area.width = static_cast<int>(_columns.size());
    area.height = static_cast<int>(_rows.size());
    if (area.width == 0 || area.height == 0) return area;
    IndexedSource* source = data.source();
    if (source != nullptr) makeTable(*source);
    const std::uint8_t* indices = source != nullptr ? source->indices() : nullptr;
    const std::uint32_t* pixels = source != nullptr ? nullptr : data.pixels().data();
    const int* cols = _columns.data();
    const std::size_t rowBytes = static_cast<std::size_t>(area.width) * 4;
    const std::uint32_t* previous = nullptr;
    int previousRow = -1;
    for (int k = 0; k < area.height; ++k) {
        std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(area.y + k) * pitch + area.x;
        const int row = _rows[static_cast<std::size_t>(k)];
        if (row == previousRow) {
            std::memcpy(d, previous, rowBytes);
            continue;
        }
        const std::size_t base = static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
        if (data.transparent()) {
            // A see-through picture is blended over what is below it, pixel by pixel.
            for (int i = 0; i < area.width; ++i) {
                const std::uint32_t src = indices != nullptr ? source->colors()[indices[base + cols[i]]]
                                                             : pixels[base + static_cast<std::size_t>(cols[i])];
                d[i] = convert(over(src, toARGB(d[i], _order)), _order);
            }
            continue;
        } else if (indices != nullptr) {
            const std::uint8_t* s = indices + base;
            for (int i = 0; i < area.width; ++i) d[i] = _table[s[cols[i]]];
        } else {
            const std::uint32_t* s = pixels + base;
            for (int i = 0; i < area.width; ++i) d[i] = convert(s[cols[i]], _order);
        }
        previous = d;
        previousRow = row;
    }
    return area;
}

} // namespace stage
