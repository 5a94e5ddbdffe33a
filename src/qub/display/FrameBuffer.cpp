// The parts of the frame buffer that are off the per-pixel path: construction, clearing, the slow cases of
// setIndex, and the block writer that drawing routines use when the frame buffer takes indices.
#include "qub/display/FrameBuffer.hpp"

#include "qub/Error.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <typeinfo>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qub::display {

namespace {

using i64 = std::int64_t;

int checkedSize(int size) {
    if (size < 0) throw Error("Invalid frame buffer size: " + std::to_string(size));
    return size;
}

constexpr std::uint64_t LOW7 = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t HIGH = 0x8080808080808080ull;

// 0xFF in every byte of v that is not 0, 0x00 in the others.
inline std::uint64_t opaqueMask(std::uint64_t v) noexcept {
    const std::uint64_t high = (((v & LOW7) + LOW7) | v) & HIGH; // 0x80 in every byte that is not 0
    return (high >> 7) * 0xFF;
}

inline std::uint64_t load8(const void* p) noexcept {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline void store8(void* p, std::uint64_t v) noexcept { std::memcpy(p, &v, 8); }

// Eight source bytes over eight plane bytes: the source where it is not 0.
inline void blend8(PlaneByte* d, std::uint64_t v, std::uint64_t mask) noexcept {
    if (mask == ~0ull) {
        store8(d, v);
    } else if (mask != 0) {
        store8(d, (v & mask) | (load8(d) & ~mask));
    }
}

} // namespace

FrameBuffer::FrameBuffer(int width, int height, Palette palette)
    : _width(checkedSize(width)), _height(checkedSize(height)), _palette(std::move(palette)),
      _size(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)),
      _plane(std::make_unique<PlaneByte[]>(_size)), _screen(_plane.get()) {}

void FrameBuffer::clear(int index) {
    if (_size != 0) std::memset(_plane.get(), index & 0xFF, _size);
}

void FrameBuffer::throwModByZero() { throw Error("Mod by 0 Error."); }

bool FrameBuffer::forwardsPixels() const { return typeid(*this) != typeid(FrameBuffer); }

void FrameBuffer::storeWideIndex(int, int, int) {}

void FrameBuffer::resolveSink() { setSink(forwardsPixels() ? Sink::PIXELS : Sink::INDICES); }

void FrameBuffer::storeSlow(int x, int y, int index) {
    if (_sink == Sink::UNRESOLVED) resolveSink();
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
    _plane[at] = static_cast<PlaneByte>(index & 0xFF);
    if (_sink == Sink::PIXELS) {
        setPixel(x, y, _palette.get(index));
    } else if (static_cast<unsigned>(index) < 256u) {
        _screen[at] = static_cast<PlaneByte>(index);
        markScreenChanged();
    } else {
        storeWideIndex(x, y, index);
    }
}

void FrameBuffer::writeBlockPerPixel(int x, int y, int w, int h, const std::uint8_t* src, std::ptrdiff_t rowStep,
                                     std::ptrdiff_t colStep, const std::uint8_t* lut) {
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            int v = src[r * rowStep + c * colStep];
            if (lut != nullptr) v = lut[v];
            if (v != 0) setIndex(x + c, y + r, v);
        }
    }
}

void FrameBuffer::writeSpan(std::size_t at, const std::uint8_t* s, std::ptrdiff_t colStep, int n,
                            const std::uint8_t* lut) {
    PlaneByte* d = _plane.get() + at;
    PlaneByte* e = _screen != _plane.get() ? _screen + at : nullptr;
    int i = 0;
    if (lut == nullptr && colStep == 1) {
#ifdef __SSE2__
        // Sixteen pixels at a time, without a branch on what they hold: a run of glyph or tile rows is a mix
        // of both kinds in no order a predictor could learn.
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= n; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i keep = _mm_cmpeq_epi8(v, zero);
            const auto blend = [&](PlaneByte* p) {
                __m128i* q = reinterpret_cast<__m128i*>(p);
                _mm_storeu_si128(q, _mm_or_si128(_mm_and_si128(keep, _mm_loadu_si128(q)), _mm_andnot_si128(keep, v)));
            };
            blend(d + i);
            if (e != nullptr) blend(e + i);
        }
#endif
    }
    if (lut == nullptr && (colStep == 1 || colStep == -1)) {
        // Eight pixels at a time, transparent bytes left as they were.
        for (; i + 8 <= n; i += 8) {
            const std::uint64_t v = colStep == 1 ? load8(s + i) : __builtin_bswap64(load8(s - i - 7));
            const std::uint64_t mask = opaqueMask(v);
            blend8(d + i, v, mask);
            if (e != nullptr) blend8(e + i, v, mask);
        }
    }
    for (; i < n; ++i) {
        std::uint8_t v = s[i * colStep];
        if (lut != nullptr) v = lut[v];
        if (v != 0) {
            d[i] = static_cast<PlaneByte>(v);
            if (e != nullptr) e[i] = static_cast<PlaneByte>(v);
        }
    }
    if (e != nullptr) markScreenChanged();
}

void FrameBuffer::writeBlock(int x, int y, int w, int h, const std::uint8_t* src, std::ptrdiff_t rowStep,
                             std::ptrdiff_t colStep, const std::uint8_t* lut) {
    if (w <= 0 || h <= 0) return;
    // A block larger than a wrapping frame would overlap itself; and pixels for setPixel keep their order.
    if (!usesIndices() || (wrap && (w > _width || h > _height))) {
        writeBlockPerPixel(x, y, w, h, src, rowStep, colStep, lut);
        return;
    }
    const auto part = [&](i64 tx, i64 ty, int c, int r, int n, int m) {
        for (int k = 0; k < m; ++k) {
            writeSpan(static_cast<std::size_t>((ty + k) * _width + tx), src + (r + k) * rowStep + c * colStep, colStep,
                      n, lut);
        }
    };
    const i64 x0 = static_cast<i64>(x) + scrollX;
    const i64 y0 = static_cast<i64>(y) + scrollY;
    if (wrap) {
        // At most four pieces, cut where the block leaves the right and the bottom edge.
        const i64 wx = wrapCoordinate(x0, _width);
        const i64 wy = wrapCoordinate(y0, _height);
        const int wa = static_cast<int>(std::min<i64>(w, _width - wx));
        const int ha = static_cast<int>(std::min<i64>(h, _height - wy));
        part(wx, wy, 0, 0, wa, ha);
        if (wa < w) part(0, wy, wa, 0, w - wa, ha);
        if (ha < h) {
            part(wx, 0, 0, ha, wa, h - ha);
            if (wa < w) part(0, 0, wa, ha, w - wa, h - ha);
        }
        return;
    }
    const i64 c0 = std::max<i64>(0, -x0);
    const i64 c1 = std::min<i64>(w, _width - x0);
    const i64 r0 = std::max<i64>(0, -y0);
    const i64 r1 = std::min<i64>(h, _height - y0);
    if (c0 >= c1 || r0 >= r1) return;
    part(x0 + c0, y0 + r0, static_cast<int>(c0), static_cast<int>(r0), static_cast<int>(c1 - c0),
         static_cast<int>(r1 - r0));
}

} // namespace qub::display
