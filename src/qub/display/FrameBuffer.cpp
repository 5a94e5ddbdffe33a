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
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QUB_WIDE_ROWS 1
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

// Most runs a painter writes are a few pixels long: stores that overlap beat a call for those.
inline void fillBytes(PlaneByte* d, std::size_t n, int index) noexcept {
    const std::uint64_t v = 0x0101010101010101ull * static_cast<std::uint8_t>(index);
    if (n >= 8) {
        if (n > 16) {
            std::memset(d, index, n);
            return;
        }
        store8(d, v);
        store8(d + n - 8, v);
    } else if (n >= 4) {
        const auto w = static_cast<std::uint32_t>(v);
        std::memcpy(d, &w, 4);
        std::memcpy(d + n - 4, &w, 4);
    } else {
        d[0] = static_cast<PlaneByte>(index);
        if (n > 1) {
            d[1] = static_cast<PlaneByte>(index);
            d[n - 1] = static_cast<PlaneByte>(index);
        }
    }
}

#ifdef QUB_WIDE_ROWS

bool wideRowsAllowed = true;

bool hasWideRows() noexcept {
    static const bool has =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
    return has && wideRowsAllowed;
}

// m rows of n pixels, row k from src + k * rowStep stepping forwards (or backwards, REVERSE), through the table
// of LUT when given, into the rows of d (and of e, with SCREEN) `stride` bytes apart; 0 after the table leaves
// the pixel as it was (the table keeps 0 at 0, so a transparent source byte stays transparent). 64 pixels at a
// time under a mask of the opaque ones, so a row of a sprite, whatever its holes, is one load and one store per
// plane.
template <bool REVERSE, bool LUT, bool SCREEN>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void
writeRowsWide(PlaneByte* d, PlaneByte* e, std::ptrdiff_t stride, const std::uint8_t* src, std::ptrdiff_t rowStep, int n,
              int m, const std::uint8_t* lut) noexcept {
    __m512i t0 = _mm512_setzero_si512(), t1 = t0, t2 = t0, t3 = t0;
    if constexpr (LUT) {
        t0 = _mm512_loadu_si512(lut);
        t1 = _mm512_loadu_si512(lut + 64);
        t2 = _mm512_loadu_si512(lut + 128);
        t3 = _mm512_loadu_si512(lut + 192);
    }
    const __m512i reverse =
        _mm512_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                        26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,
                        50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63);
    for (int i = 0; i < n; i += 64) {
        const int len = std::min(64, n - i);
        const __mmask64 live = len == 64 ? ~__mmask64{0} : (__mmask64{1} << len) - 1;
        // Backwards, the len bytes that end at s - i are read as the top of a block (the bytes below them are
        // masked off and never touched), then turned round so that s - i comes first.
        const __mmask64 load = REVERSE ? live << (64 - len) : live;
        const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(src) +
                                     (REVERSE ? -static_cast<std::uintptr_t>(i) - 63 : static_cast<std::uintptr_t>(i));
        for (int k = 0; k < m; ++k) {
            const auto at = first + static_cast<std::uintptr_t>(k * rowStep);
            __m512i v = _mm512_maskz_loadu_epi8(load, reinterpret_cast<const void*>(at));
            // (The zero-masking permutes with every byte kept: the plain forms start from an undefined value.)
            if constexpr (REVERSE) v = _mm512_maskz_permutexvar_epi8(~__mmask64{0}, reverse, v);
            if constexpr (LUT) {
                const __m512i low = _mm512_permutex2var_epi8(t0, v, t1);
                const __m512i high = _mm512_permutex2var_epi8(t2, v, t3);
                v = _mm512_mask_blend_epi8(_mm512_movepi8_mask(v), low, high);
            }
            const __mmask64 put = _mm512_test_epi8_mask(v, v) & live;
            _mm512_mask_storeu_epi8(d + k * stride + i, put, v);
            if constexpr (SCREEN) _mm512_mask_storeu_epi8(e + k * stride + i, put, v);
        }
    }
}

using RowsWriter = void (*)(PlaneByte*, PlaneByte*, std::ptrdiff_t, const std::uint8_t*, std::ptrdiff_t, int, int,
                            const std::uint8_t*) noexcept;

template <bool REVERSE, bool LUT> RowsWriter rowsWriter(bool screen) noexcept {
    return screen ? &writeRowsWide<REVERSE, LUT, true> : &writeRowsWide<REVERSE, LUT, false>;
}

// The writer for a direction, a table or none, and a screen plane or none.
RowsWriter rowsWriter(bool reverse, bool lut, bool screen) noexcept {
    if (reverse) return lut ? rowsWriter<true, true>(screen) : rowsWriter<true, false>(screen);
    return lut ? rowsWriter<false, true>(screen) : rowsWriter<false, false>(screen);
}

#endif

} // namespace

FrameBuffer::FrameBuffer(int width, int height, Palette palette)
    : _width(checkedSize(width)), _height(checkedSize(height)), _palette(std::move(palette)),
      _size(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)),
      _plane(std::make_unique<PlaneByte[]>(_size)), _screen(_plane.get()) {}

void FrameBuffer::clear(int index) {
    if (_size != 0) std::memset(_plane.get(), index & 0xFF, _size);
}

void FrameBuffer::allowWideRows(bool allow) noexcept {
#ifdef QUB_WIDE_ROWS
    wideRowsAllowed = allow;
#else
    (void)allow;
#endif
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

void FrameBuffer::fillRuns(std::span<const Run> runs) {
    if (runs.empty()) return;
    if (_sink == Sink::UNRESOLVED) resolveSink();
    unsigned indices = 0;
    for (const Run& r : runs) indices |= static_cast<unsigned>(r.index);
    if (wrap || _sink != Sink::INDICES || indices >= 256u) {
        for (const Run& r : runs)
            for (int c = 0; c < r.n; ++c) setIndex(r.x + c, r.y, r.index);
        return;
    }
    // Locals, not fields: a plane's bytes may alias them for all the compiler knows.
    PlaneByte* const plane = _plane.get();
    PlaneByte* const screen = _screen != plane ? _screen : nullptr;
    const i64 sx = scrollX, sy = scrollY, width = _width;
    const auto height = static_cast<std::uint64_t>(_height);
    bool landed = false;
    for (const Run& r : runs) {
        const i64 py = r.y + sy;
        if (static_cast<std::uint64_t>(py) >= height) continue;
        const i64 px = r.x + sx;
        const i64 from = std::max<i64>(px, 0), to = std::min<i64>(px + r.n, width);
        if (from >= to) continue;
        const auto at = static_cast<std::size_t>(py * width + from);
        const auto len = static_cast<std::size_t>(to - from);
        fillBytes(plane + at, len, r.index);
        if (screen != nullptr) fillBytes(screen + at, len, r.index);
        landed = true;
    }
    // setIndex marks the screen changed at the first pixel that lands; nothing between here and there looks.
    if (landed && !_screenChanged) markScreenChanged();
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
#ifdef QUB_WIDE_ROWS
        if ((colStep == 1 || colStep == -1) && hasWideRows()) {
            const std::size_t at = static_cast<std::size_t>(ty * _width + tx);
            PlaneByte* e = _screen != _plane.get() ? _screen + at : nullptr;
            rowsWriter(colStep < 0, lut != nullptr, e != nullptr)(_plane.get() + at, e, _width,
                                                                  src + r * rowStep + c * colStep, rowStep, n, m, lut);
            if (e != nullptr) markScreenChanged();
            return;
        }
#endif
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
