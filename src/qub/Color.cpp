// Luminance, byte arrangement and the text form of colours.
#include "qub/Color.hpp"

#include "qub/Error.hpp"

#include <cmath>
#include <cstdio>

namespace qub {

namespace {
// Scales the channel to 0..1, then takes the straight segment at or below the threshold and the
// power curve above it; 0 gives 0 and 255 gives exactly 1.
double linear(int channel) noexcept {
    const double v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
} // namespace

// The weights sum to 1, so white gives 1 and black 0.
double Color::get_luminance(std::uint32_t c) noexcept {
    return (0.2126 * linear(get_r(c)) + 0.7152 * linear(get_g(c))) + 0.0722 * linear(get_b(c));
}

std::uint32_t Color::arrange(std::uint32_t c, std::span<const int> order) {
    if (order.size() > 4) throw Error("4 bytes max");
    std::uint32_t result = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int from = order[i];
        // A skipped entry leaves its result byte 0; e.g. order {3, 2, 1} on 0x1A1C2CFF picks 0x1A,
        // 0x1C, 0x2C into bytes 0, 1, 2, giving 0x002C1C1A.
        if (from < 0 || from > 3) continue;
        result |= (c >> (from * 8) & 0xFF) << (i * 8);
    }
    return result;
}

std::string Color::toString(std::uint32_t c) {
    // The text is 28 characters plus the terminator, so 40 always holds it.
    char text[40];
    std::snprintf(text, sizeof text, "%08X r=%02X,g=%02X,b=%02X,a=%02X", static_cast<unsigned>(c),
                  static_cast<unsigned>(get_r(c)), static_cast<unsigned>(get_g(c)), static_cast<unsigned>(get_b(c)),
                  static_cast<unsigned>(get_a(c)));
    return text;
}

} // namespace qub
