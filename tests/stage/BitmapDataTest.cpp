// Pixel writes and fills stay inside the picture whatever the coordinates.
#include "stage/BitmapData.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace stage {
namespace {

// Each of the three writes after the first misses the 3x2 picture by one on a different edge: x
// below 0, x equal to the width, y equal to the height. None of them may land anywhere.
TEST(BitmapDataTest, SetPixelStoresTheValueAndIgnoresOutside) {
    BitmapData b(3, 2, false, 0);
    b.setPixel32(2, 1, 0x001A1C2C);
    b.setPixel32(-1, 0, 0xFFFFFFFF);
    b.setPixel32(3, 0, 0xFFFFFFFF);
    b.setPixel32(0, 2, 0xFFFFFFFF);
    EXPECT_EQ(b.getPixel32(2, 1), 0x001A1C2Cu);
    EXPECT_EQ(b.getPixel32(3, 1), 0u);
    // Only pixel index 5 (row 1, column 2) holds the written value, so the first five of the six
    // stay 0.
    for (std::uint32_t v : b.pixels().first(5)) EXPECT_EQ(v, 0u);
}

// Worked cases on a 4x3 picture: {-5,-5,7,7} spans -5..2 and clips to columns 0-1 and rows 0-1, 4
// pixels. {3,2,10,10} keeps only (3,2). NaN fills nothing, while infinite or 1e300-sized spans
// fill the whole picture.
TEST(BitmapDataTest, FillRectClips) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Rectangle r;
        int filled;
    } cases[] = {
        {{0, 0, 4, 3}, 12},     {{1, 1, 2, 1}, 2},         {{-5, -5, 7, 7}, 4},
        {{3, 2, 10, 10}, 1},    {{4, 0, 1, 1}, 0},         {{0, 0, -1, 3}, 0},
        {{0, 0, inf, inf}, 12}, {{NAN, NAN, NAN, NAN}, 0}, {{-1e300, -1e300, 2e300, 2e300}, 12},
        {{3, 2, inf, inf}, 1},
    };
    for (const auto& c : cases) {
        BitmapData b(4, 3, false, 0);
        b.fillRect(c.r, 7);
        int n = 0;
        for (std::uint32_t v : b.pixels()) n += v == 7;
        EXPECT_EQ(n, c.filled) << c.r.x << "," << c.r.y << " " << c.r.width << "x" << c.r.height;
    }
}

TEST(BitmapDataTest, RefusesImpossibleSizes) {
    // A negative side, or one above MAX_SIDE, throws. A 0x0 picture is accepted and holds no
    // pixels.
    EXPECT_THROW(BitmapData(-1, 4), qub::Error);
    EXPECT_THROW(BitmapData(4, BitmapData::MAX_SIDE + 1), qub::Error);
    EXPECT_EQ(BitmapData(0, 0).pixels().size(), 0u);
}

} // namespace
} // namespace stage
