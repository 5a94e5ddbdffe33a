// Sprites: frame size checks and the blitter's repeat, flips, wrap or clipping, colour maps and errors.
#include "qub/display/Sprite.hpp"

#include "qub/Error.hpp"
#include "qub/display/SpriteObject.hpp"
#include "qub/graphics/Picture.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

using qub::ColorMap;
using qub::display::FrameBuffer;
using qub::display::Sprite;
using qub::display::SpriteFrame;
using qub::test::dump;

namespace {

using qubtest::errorOf;

// 3 x 2: "12." over "345"; frame 1 all 6.
std::shared_ptr<Sprite> testSprite() {
    // Each frame holds 3 x 2 = 6 bytes, the size the constructor requires; the 0 at the end of the
    // top row draws nothing.
    return std::make_shared<Sprite>(3, 2,
                                    std::vector<SpriteFrame>{{{1, 2, 0, 3, 4, 5}, 100}, {{6, 6, 6, 6, 6, 6}, 100}});
}

} // namespace

TEST(Sprite, FrameSizesAreChecked) {
    // 63 bytes for an 8 x 8 sprite, one short of 64, so construction throws.
    EXPECT_EQ(errorOf([] { Sprite(8, 8, {SpriteFrame(std::vector<std::uint8_t>(63), 10)}); }), "Invalid frame size");
    Sprite s(8, 8);
    EXPECT_TRUE(s.frames.empty());
    EXPECT_EQ(errorOf([&] { s.addFrame(std::vector<std::uint8_t>(63), 10); }), "Invalid frame size");
    // A refused frame must leave the list as it was.
    EXPECT_TRUE(s.frames.empty());
    s.addFrame(std::vector<std::uint8_t>(64, 1), 25);
    ASSERT_EQ(s.frames.size(), 1u);
    EXPECT_EQ(s.frames[0].duration, 25);

    const auto sprite = testSprite();
    // createObject takes its size from the sprite, starts on frame 0 not playing, and keeps the
    // colour map it is given.
    const auto object = sprite->createObject(4, 5, ColorMap{{1, 2}});
    EXPECT_EQ(object->sprite, sprite);
    EXPECT_EQ(object->x, 4);
    EXPECT_EQ(object->y, 5);
    EXPECT_EQ(object->width, 3);
    EXPECT_EQ(object->height, 2);
    EXPECT_EQ(object->currentFrameIndex, 0);
    EXPECT_FALSE(object->playing);
    ASSERT_TRUE(object->colorMap);
    EXPECT_EQ(object->colorMap->get(1), 2);
}

TEST(Sprite, DrawPictures) {
    struct Case {
        const char* name;
        int x, y;
        std::optional<int> w, h;
        int frame;
        bool flipX, flipY, wrap;
        std::optional<ColorMap> colorMap;
        const char* picture; // 8 x 4 frame buffer
    };
    const char* blank = "........|........|........|........";
    // Unset w and h mean the sprite's own size; a larger area repeats the sprite, and flips mirror
    // within each copy, not across the whole area.
    const Case cases[] = {
        {"plain", 0, 0, {}, {}, 0, false, false, true, {}, "12......|345.....|........|........"},
        {"repeated across", 1, 1, 6, {}, 0, false, false, true, {}, "........|.12.12..|.345345.|........"},
        {"each copy mirrored", 0, 0, 6, {}, 0, true, false, true, {}, ".21.21..|543543..|........|........"},
        {"flipped rows repeated", 0, 0, {}, 4, 0, false, true, true, {}, "345.....|12......|345.....|12......"},
        {"wraps to the right edge", -2, 0, {}, {}, 0, false, false, true, {}, "......12|5.....34|........|........"},
        {"clipped at the left edge", -2, 0, {}, {}, 0, false, false, false, {}, "........|5.......|........|........"},
        {"taller than the frame, clipped",
         0,
         -1,
         {},
         6,
         0,
         false,
         false,
         false,
         {},
         "345.....|12......|345.....|12......"},
        {"wraps to the top", 0, 3, {}, {}, 0, false, false, true, {}, "345.....|........|........|12......"},
        {"0 stays transparent",
         0,
         0,
         {},
         {},
         0,
         false,
         false,
         true,
         ColorMap{{0, 5}},
         "12......|345.....|........|........"},
        {"mapped to 0 is transparent",
         0,
         0,
         {},
         {},
         0,
         false,
         false,
         true,
         ColorMap{{3, 0}},
         "12......|.45.....|........|........"},
        {"recoloured", 0, 0, {}, {}, 0, false, false, true, ColorMap{{3, 9}}, "12......|945.....|........|........"},
        {"second frame", 0, 0, {}, {}, 1, false, false, true, {}, "666.....|666.....|........|........"},
        {"smaller area shows the top left",
         0,
         0,
         2,
         1,
         0,
         false,
         false,
         true,
         {},
         "12......|........|........|........"},
        {"height 0", 0, 0, {}, 0, 0, false, false, true, {}, blank},
        {"width 0", 0, 0, 0, {}, 0, false, false, true, {}, blank},
        {"negative width", 0, 0, -3, {}, 0, false, false, true, {}, blank},
        {"no such frame", 0, 0, {}, {}, 2, false, false, true, {}, blank},
        {"negative frame", 0, 0, {}, {}, -1, false, false, true, {}, blank},
        {"wholly outside", 20, 0, {}, {}, 0, false, false, false, {}, blank},
    };
    const auto sprite = testSprite();
    for (const Case& c : cases) {
        FrameBuffer fb(8, 4, qub::Palette());
        // In the right-edge case x = -2 puts sprite columns 0 and 1 at -2 and -1, which wrap to 6
        // and 7, and column 2 at 0; row 0's third pixel is 0, so only row 1 shows a 5 at column 0.
        Sprite::drawSprite(fb, *sprite, c.x, c.y, c.w, c.h, c.frame, c.flipX, c.flipY, c.wrap, c.colorMap);
        EXPECT_EQ(dump(fb), c.picture) << c.name;
    }
}

TEST(Sprite, WrapAndClipComeBeforeTheFrameBufferScroll) {
    const auto sprite = testSprite();
    FrameBuffer fb(8, 4, qub::Palette());
    fb.wrap = true;
    fb.scrollX = 1;
    // Column 7 passes the sprite's clipping and is then wrapped by the frame buffer; column 8 never gets there.
    Sprite::drawSprite(fb, *sprite, 7, 0, {}, {}, 0, false, false, false);
    // Rows 0 and 1 of the sprite's first column, 1 and 3, end up in column 0.
    EXPECT_EQ(dump(fb), "1.......|3.......|........|........");
    // Wrapping far outside lands where the mathematical modulo says.
    FrameBuffer far(8, 4, qub::Palette());
    // With default arguments it wraps: -2147483647 mod 8 is 1 and 2147483646 mod 4 is 2, so the
    // sprite's top left lands at column 1, row 2.
    Sprite::drawSprite(far, *sprite, -2147483647, 2147483646);
    EXPECT_EQ(dump(far), "........|........|.12.....|.345....");
}

TEST(Sprite, DegenerateSizesRaiseModByZero) {
    // Zero width times two rows needs zero bytes, so the empty frame passes the size check and the
    // error comes from the modulo by the sprite width.
    const Sprite noWidth(0, 2, {SpriteFrame({}, 10)});
    FrameBuffer fb(8, 4, qub::Palette());
    EXPECT_EQ(errorOf([&] { Sprite::drawSprite(fb, noWidth, 0, 0, 2, 2); }), "Mod by 0 Error.");
    const auto sprite = testSprite();
    FrameBuffer empty(0, 4, qub::Palette());
    // Sprite wrap on a zero-wide frame takes the modulo by the frame width, which is 0.
    EXPECT_EQ(errorOf([&] { Sprite::drawSprite(empty, *sprite); }), "Mod by 0 Error.");
    // With wrap off every column is clipped against width 0, and the mod-by-zero error does not
    // arise.
    EXPECT_EQ(errorOf([&] { Sprite::drawSprite(empty, *sprite, 0, 0, {}, {}, 0, false, false, false); }), "");
}
