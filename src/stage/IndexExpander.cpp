// The wide path looks each of the four bytes of a colour up in its own 256-byte table, two 128-byte halves per
// lookup picked by the index's top bit, for 64 indices at once, then interleaves the four byte planes into
// pixels. Indices all below 32 or 64 (a palette of a few dozen colours, as a game's is) take a shorter way: the
// first 32 colours sit in two registers and one permute gives 16 pixels (two permutes and a blend below 64).
// Which way is decided once for the whole run, from the OR of its indices, so that each loop keeps its own
// tables in registers. Whether the processor can is asked once.
#include "stage/IndexExpander.hpp"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define STAGE_WIDE_EXPAND 1
#endif

namespace stage {

namespace {

void expandNarrow(const std::uint8_t* in, std::size_t n, const std::uint32_t* table, std::uint32_t* out) noexcept {
    for (std::size_t i = 0; i < n; ++i) out[i] = table[in[i]];
}

#ifdef STAGE_WIDE_EXPAND

// 128-bit lanes of a and b picked by imm (the zero-masking form with every lane kept: the plain form of this
// compiler's header starts from an undefined value that its own warning takes for uninitialised).
template <int PICK> __attribute__((target("avx512f"))) inline __m512i lanes(__m512i a, __m512i b) noexcept {
    return _mm512_maskz_shuffle_i32x4(static_cast<__mmask16>(0xFFFF), a, b, PICK);
}

// Indices all below 32 (or, with SIXTY_FOUR, below 64), 64 at a time.
template <bool SIXTY_FOUR>
__attribute__((target("avx512f,avx512bw"))) void expandFew(const std::uint8_t* in, std::size_t n,
                                                           const std::uint32_t* table, std::uint32_t* out) noexcept {
    const __m512i first = _mm512_loadu_si512(table);
    const __m512i second = _mm512_loadu_si512(table + 16);
    const __m512i third = SIXTY_FOUR ? _mm512_loadu_si512(table + 32) : first;
    const __m512i fourth = SIXTY_FOUR ? _mm512_loadu_si512(table + 48) : first;
    const __m512i bit5 = _mm512_set1_epi32(32);
    for (std::size_t i = 0; i + 16 <= n; i += 16) {
        // The zero-masking form again, with every lane kept, for the same warning as above.
        const __m512i codes = _mm512_maskz_cvtepu8_epi32(static_cast<__mmask16>(0xFFFF),
                                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
        __m512i px = _mm512_permutex2var_epi32(first, codes, second);
        // Bit 5 picks the colours 32 to 63 instead.
        if constexpr (SIXTY_FOUR) {
            px = _mm512_mask_blend_epi32(_mm512_test_epi32_mask(codes, bit5), px,
                                         _mm512_permutex2var_epi32(third, codes, fourth));
        }
        _mm512_storeu_si512(out + i, px);
    }
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void
expandPlanes(const std::uint8_t* in, std::size_t n, const std::uint8_t (*planes)[256], std::uint32_t* out) noexcept {
    __m512i low[4], high[4];
    for (int k = 0; k < 4; ++k) {
        low[k] = _mm512_load_si512(planes[k]);
        high[k] = _mm512_load_si512(planes[k] + 128);
    }
    __m512i lowNext[4], highNext[4];
    for (int k = 0; k < 4; ++k) {
        lowNext[k] = _mm512_load_si512(planes[k] + 64);
        highNext[k] = _mm512_load_si512(planes[k] + 192);
    }
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m512i idx = _mm512_loadu_si512(in + i);
        const __mmask64 top = _mm512_movepi8_mask(idx);
        __m512i b[4];
        for (int k = 0; k < 4; ++k) {
            // Bits 0 to 6 pick one of 128 bytes of a half; bit 7 picks the half.
            const __m512i lo = _mm512_permutex2var_epi8(low[k], idx, lowNext[k]);
            const __m512i hi = _mm512_permutex2var_epi8(high[k], idx, highNext[k]);
            b[k] = _mm512_mask_blend_epi8(top, lo, hi);
        }
        // Within each 16-byte lane: bytes to words to pixels, four pixels per quarter of a lane.
        const __m512i l01 = _mm512_unpacklo_epi8(b[0], b[1]), h01 = _mm512_unpackhi_epi8(b[0], b[1]);
        const __m512i l23 = _mm512_unpacklo_epi8(b[2], b[3]), h23 = _mm512_unpackhi_epi8(b[2], b[3]);
        const __m512i q0 = _mm512_unpacklo_epi16(l01, l23), q1 = _mm512_unpackhi_epi16(l01, l23);
        const __m512i q2 = _mm512_unpacklo_epi16(h01, h23), q3 = _mm512_unpackhi_epi16(h01, h23);
        // Lane j of q0 .. q3 holds pixels 16j .. 16j + 15 in four pieces: gather the pieces of each lane.
        const __m512i r0 = lanes<0x44>(q0, q1), r1 = lanes<0x44>(q2, q3);
        const __m512i r2 = lanes<0xEE>(q0, q1), r3 = lanes<0xEE>(q2, q3);
        _mm512_storeu_si512(out + i, lanes<0x88>(r0, r1));
        _mm512_storeu_si512(out + i + 16, lanes<0xDD>(r0, r1));
        _mm512_storeu_si512(out + i + 32, lanes<0x88>(r2, r3));
        _mm512_storeu_si512(out + i + 48, lanes<0xDD>(r2, r3));
    }
}

// The OR of the first n indices, n a multiple of 64.
__attribute__((target("avx512f"))) unsigned orOf(const std::uint8_t* in, std::size_t n) noexcept {
    __m512i acc = _mm512_setzero_si512();
    for (std::size_t i = 0; i < n; i += 64) acc = _mm512_or_si512(acc, _mm512_loadu_si512(in + i));
    alignas(64) std::uint8_t bytes[64];
    _mm512_store_si512(bytes, acc);
    unsigned all = 0;
    for (const std::uint8_t b : bytes) all |= b;
    return all;
}

void expandWide(const std::uint8_t* in, std::size_t n, const std::uint8_t (*planes)[256], const std::uint32_t* table,
                std::uint32_t* out) noexcept {
    const std::size_t blocks = n / 64 * 64;
    const unsigned all = orOf(in, blocks);
    if (all < 32) {
        expandFew<false>(in, blocks, table, out);
    } else if (all < 64) {
        expandFew<true>(in, blocks, table, out);
    } else {
        expandPlanes(in, blocks, planes, out);
    }
    expandNarrow(in + blocks, n - blocks, table, out + blocks);
}

bool wideExpandAllowed = true;

bool hasWideExpand() noexcept {
    static const bool has =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
    return has && wideExpandAllowed;
}

#endif

} // namespace

void IndexExpander::allowWide(bool allow) noexcept {
#ifdef STAGE_WIDE_EXPAND
    wideExpandAllowed = allow;
#else
    (void)allow;
#endif
}

void IndexExpander::setTable(const std::array<std::uint32_t, 256>& table) noexcept {
    _table = table;
    for (std::size_t k = 0; k < 4; ++k) {
        for (std::size_t i = 0; i < 256; ++i) _planes[k][i] = static_cast<std::uint8_t>(table[i] >> (8 * k));
    }
}

void IndexExpander::expand(const std::uint8_t* in, std::size_t n, std::uint32_t* out) const noexcept {
#ifdef STAGE_WIDE_EXPAND
    if (n >= 64 && hasWideExpand()) {
        expandWide(in, n, _planes, _table.data(), out);
        return;
    }
#endif
    expandNarrow(in, n, _table.data(), out);
}

} // namespace stage
