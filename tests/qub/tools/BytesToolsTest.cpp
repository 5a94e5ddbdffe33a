// Byte access by column and row, and cutting blocks out of byte images with every row checked first.
#include "qub/tools/BytesTools.hpp"

#include "qub/Error.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

using qub::tools::BytesTools;

namespace {
// Each byte holds its own index, so a read value names the offset it came from.
std::vector<std::uint8_t> sequence(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}
} // namespace

TEST(BytesToolsTest, GetAndSetByColumnAndRow) {
    auto bytes = sequence(8);
    // Offsets are y * width + x without a per-row check, so x = 4 on row 0 reads offset 4. Reads
    // outside the buffer give 0, including the INT32_MAX case, where the offset arithmetic must
    // not overflow.
    EXPECT_EQ(BytesTools::getxy(bytes, 4, 4, 0), 4); // the next row's first
    EXPECT_EQ(BytesTools::getxy(bytes, 4, -1, 0), 0);
    EXPECT_EQ(BytesTools::getxy(bytes, 4, 3, 1), 7);
    EXPECT_EQ(BytesTools::getxy(bytes, 4, 0, 2), 0);
    EXPECT_EQ(BytesTools::getxy(bytes, INT32_MAX, INT32_MAX, INT32_MAX), 0);
    // Only the low byte of the value is stored: 0x1FF becomes 0xFF at offset 1 * 4 + 1 = 5.
    BytesTools::setxy(bytes, 4, 1, 1, 0x1FF);
    EXPECT_EQ(bytes[5], 0xFF);
    const auto before = bytes;
    // Writes past the end or before the start change nothing.
    BytesTools::setxy(bytes, 4, 0, 2, 9);
    BytesTools::setxy(bytes, 4, -1, 0, 9);
    BytesTools::setxy(bytes, INT32_MIN, INT32_MIN, 0, 9);
    EXPECT_EQ(bytes, before);
}

TEST(BytesToolsTest, CopyRectCutsBlocksAndRefusesOutside) {
    const auto bytes = sequence(8);
    const struct {
        const char* name;
        int srcWidth, x, y, w, h, bpp;
        std::vector<std::uint8_t> expected; // empty with fails = true: an error
        bool fails;
    } cases[] = {
        {"block", 4, 1, 0, 2, 2, 1, {1, 2, 5, 6}, false},
        {"two bytes per pixel", 2, 1, 1, 1, 1, 2, {6, 7}, false},
        {"whole image", 4, 0, 0, 4, 2, 1, {0, 1, 2, 3, 4, 5, 6, 7}, false},
        {"no rows", 4, 0, 0, 4, 0, 1, {}, false},
        {"last row outside", 4, 0, 1, 2, 2, 1, {}, true},
        {"end outside", 4, 3, 1, 2, 1, 1, {}, true},
        {"before start", 4, -1, 0, 2, 1, 1, {}, true},
        {"negative width", 4, 0, 0, -1, 1, 1, {}, true},
        {"negative height", 4, 0, 0, 1, -1, 1, {}, true},
        {"huge block", INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, {}, true},
        {"huge negative", INT32_MIN, INT32_MAX, INT32_MIN, 1, 2, 1, {}, true},
    };
    for (const auto& c : cases) {
        // Every failing case must raise Out of bounds rather than return a partial block.
        if (c.fails) {
            EXPECT_EQ(
                qubtest::errorOf([&] { (void)BytesTools::copyRect(bytes, c.srcWidth, c.x, c.y, c.w, c.h, c.bpp); }),
                "Out of bounds")
                << c.name;
        } else {
            EXPECT_EQ(BytesTools::copyRect(bytes, c.srcWidth, c.x, c.y, c.w, c.h, c.bpp), c.expected) << c.name;
        }
    }
}
