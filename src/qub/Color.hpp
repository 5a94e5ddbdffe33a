// A colour is a plain 32-bit value laid out 0xRRGGBBAA; these are the operations on it.
#pragma once

#include "qub/PixelFormat.hpp"

#include <cstdint>
#include <span>
#include <string>

namespace qub {

// No instances: a colour stays a std::uint32_t everywhere it is stored or passed.
struct Color {
    Color() = delete;

    [[nodiscard]] static constexpr std::uint32_t fromRGBA(int r, int g, int b, int a = 255) noexcept {
        return (static_cast<std::uint32_t>(r) & 0xFF) << 24 | (static_cast<std::uint32_t>(g) & 0xFF) << 16 |
               (static_cast<std::uint32_t>(b) & 0xFF) << 8 | (static_cast<std::uint32_t>(a) & 0xFF);
    }

    // rgb is 0xRRGGBB; anything above bit 23 is lost.
    [[nodiscard]] static constexpr std::uint32_t fromInt24(int rgb, int a = 255) noexcept {
        return static_cast<std::uint32_t>(rgb) << 8 | (static_cast<std::uint32_t>(a) & 0xFF);
    }

    // Packs alpha, red, green, blue most significant first: NOT the colour layout. Alpha is not masked.
    [[nodiscard]] static constexpr std::uint32_t fromARGB(int a, int r, int g, int b) noexcept {
        return static_cast<std::uint32_t>(a) << 24 | (static_cast<std::uint32_t>(r) & 0xFF) << 16 |
               (static_cast<std::uint32_t>(g) & 0xFF) << 8 | (static_cast<std::uint32_t>(b) & 0xFF);
    }
    // Without an alpha the packed alpha is 1, not 255.
    [[nodiscard]] static constexpr std::uint32_t fromARGB(int r, int g, int b) noexcept { return fromARGB(1, r, g, b); }

    [[nodiscard]] static constexpr int get_r(std::uint32_t c) noexcept { return static_cast<int>(c >> 24 & 0xFF); }
    [[nodiscard]] static constexpr int get_g(std::uint32_t c) noexcept { return static_cast<int>(c >> 16 & 0xFF); }
    [[nodiscard]] static constexpr int get_b(std::uint32_t c) noexcept { return static_cast<int>(c >> 8 & 0xFF); }
    [[nodiscard]] static constexpr int get_a(std::uint32_t c) noexcept { return static_cast<int>(c & 0xFF); }
    [[nodiscard]] static constexpr double get_rf(std::uint32_t c) noexcept { return get_r(c) / 255.0; }
    [[nodiscard]] static constexpr double get_gf(std::uint32_t c) noexcept { return get_g(c) / 255.0; }
    [[nodiscard]] static constexpr double get_bf(std::uint32_t c) noexcept { return get_b(c) / 255.0; }
    [[nodiscard]] static constexpr double get_af(std::uint32_t c) noexcept { return get_a(c) / 255.0; }

    // WCAG 2.0 relative luminance of red, green and blue; alpha plays no part.
    [[nodiscard]] static double get_luminance(std::uint32_t c) noexcept;

    // Sum of the squared channel differences of red, green and blue; alpha is ignored.
    [[nodiscard]] static constexpr double distance(std::uint32_t c1, std::uint32_t c2) noexcept {
        const double dr = get_r(c1) - get_r(c2);
        const double dg = get_g(c1) - get_g(c2);
        const double db = get_b(c1) - get_b(c2);
        return dr * dr + dg * dg + db * db;
    }

    // The colour's bytes in the order the format names; an unknown format gives 0.
    [[nodiscard]] static constexpr std::uint32_t format(std::uint32_t c, PixelFormat f) noexcept {
        switch (f) {
        case PixelFormat::ABGR:
            return (c & 0xFF) << 24 | (c >> 8 & 0xFF) << 16 | (c >> 16 & 0xFF) << 8 | (c >> 24);
        case PixelFormat::ARGB:
            return (c & 0xFF) << 24 | c >> 8;
        case PixelFormat::BGR:
            return (c >> 8 & 0xFF) << 16 | (c >> 16 & 0xFF) << 8 | (c >> 24);
        case PixelFormat::BGRA:
            return (c >> 8 & 0xFF) << 24 | (c >> 16 & 0xFF) << 16 | (c >> 24) << 8 | (c & 0xFF);
        case PixelFormat::RGB:
            return c >> 8;
        case PixelFormat::RGBA:
            return c;
        }
        return 0;
    }

    // Result byte i (from the least significant) is colour byte order[i], where byte 0 is alpha and 3 red;
    // entries outside 0..3 and missing entries give 0. Throws "4 bytes max" for more than four entries.
    [[nodiscard]] static std::uint32_t arrange(std::uint32_t c, std::span<const int> order);

    // "1A1C2CFF r=1A,g=1C,b=2C,a=FF"
    [[nodiscard]] static std::string toString(std::uint32_t c);
};

} // namespace qub
