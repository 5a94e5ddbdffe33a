// Indices through a colour table, on every length and alignment the wide path cuts into blocks and a tail.
#include "stage/IndexExpander.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace stage {
namespace {

TEST(IndexExpanderTest, EveryPixelIsItsIndexsColour) {
    std::array<std::uint32_t, 256> table;
    std::uint32_t v = 0x9E3779B9u;
    for (auto& c : table) {
        v = v * 1664525u + 1013904223u;
        c = v;
    }
    // Every index value, in an order that puts neighbours in different halves of the table; then indices of
    // small palettes (below 32, below 64), now and then with a larger one among them.
    std::vector<std::uint8_t> in(1200);
    for (std::size_t i = 0; i < 400; ++i) in[i] = static_cast<std::uint8_t>(i * 167 + i / 256);
    for (std::size_t i = 400; i < 800; ++i) in[i] = static_cast<std::uint8_t>(i == 700 ? 200 : i * 7 % 32);
    for (std::size_t i = 800; i < in.size(); ++i) in[i] = static_cast<std::uint8_t>(i == 1100 ? 64 : i * 7 % 64);
    const IndexExpander expander(table);
    // The wide path where the processor has it, and the one-pixel path.
    for (const bool wide : {true, false}) {
        // Back to the default when the test ends, also by a failed assertion.
        const struct Portable {
            explicit Portable(bool wide) { IndexExpander::allowWide(wide); }
            ~Portable() { IndexExpander::allowWide(true); }
        } portable(wide);
        for (const std::size_t offset : {0u, 1u, 3u, 400u, 403u, 800u, 801u}) {
            for (std::size_t n = 0; n + offset <= in.size(); n += n < 140 ? 1 : 37) {
                std::vector<std::uint32_t> out(n + 2, 0xDEADBEEFu);
                expander.expand(in.data() + offset, n, out.data() + 1);
                for (std::size_t i = 0; i < n; ++i) {
                    ASSERT_EQ(out[i + 1], table[in[offset + i]])
                        << "length " << n << ", offset " << offset << ", pixel " << i;
                }
                // Nothing is written outside the n pixels.
                ASSERT_EQ(out.front(), 0xDEADBEEFu) << "length " << n;
                ASSERT_EQ(out.back(), 0xDEADBEEFu) << "length " << n;
            }
        }
    }
}

} // namespace
} // namespace stage
