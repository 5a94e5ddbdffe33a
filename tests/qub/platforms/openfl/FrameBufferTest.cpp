// Pixels go into the bitmap as 0xAARRGGBB; a clear paints the bitmap and leaves the index plane alone.
#include "qub/platforms/openfl/FrameBuffer.hpp"

#include <gtest/gtest.h>

namespace qub::platforms::openfl {
namespace {

TEST(OpenFLFrameBufferTest, ColourConversion) {
    const std::pair<std::uint32_t, std::uint32_t> table[] = {
        {0x1A1C2CFF, 0xFF1A1C2C}, {0x1A1C2C00, 0x001A1C2C}, {0xFFFFFFFF, 0xFFFFFFFF},
        {0x00000000, 0x00000000}, {0x12345678, 0x78123456},
    };
    for (const auto& [rgba, argb] : table) EXPECT_EQ(FrameBuffer::toARGB(rgba), argb) << std::hex << rgba;
}

TEST(OpenFLFrameBufferTest, DrawingReachesTheBitmap) {
    FrameBuffer fb(4, 3, Palette({0x000000, 0x1A1C2C, 0xFFFFFF}));
    ASSERT_EQ(fb.bitmapData->width(), 4);
    ASSERT_EQ(fb.bitmapData->height(), 3);
    EXPECT_FALSE(fb.bitmapData->transparent());
    for (std::uint32_t p : fb.bitmapData->pixels()) EXPECT_EQ(p, 0u);
    EXPECT_DOUBLE_EQ(fb._rect.width, 4);
    EXPECT_DOUBLE_EQ(fb._rect.height, 3);

    fb.setIndex(1, 2, 1);
    fb.setIndex(9, 9, 2); // outside: nothing
    EXPECT_EQ(fb.bitmapData->getPixel32(1, 2), 0xFF1A1C2Cu);

    fb.clear(2);
    for (std::uint32_t p : fb.bitmapData->pixels()) EXPECT_EQ(p, 0xFFFFFFFFu);
    EXPECT_EQ(fb.getIndex(1, 2), 1) << "the index plane keeps what was drawn before the clear";

    // An index outside the palette clears to 0.
    fb.clear(7);
    EXPECT_EQ(fb.bitmapData->getPixel32(3, 0), 0u);
}

} // namespace
} // namespace qub::platforms::openfl
