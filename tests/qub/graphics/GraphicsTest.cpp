// Graphics: rendering through the colour list, its own pixel, line, rectangle and block operations.
#include "qub/graphics/Graphics.hpp"

#include "qub/Error.hpp"
#include "qub/graphics/Picture.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

using qub::display::FrameBuffer;
using qub::graphics::Graphics;
using qub::test::dump;
using qub::test::Point;
using qub::test::RecordingFrameBuffer;

namespace {

// Reads the index buffer row by row at y * width + x and writes it in the same symbols that dump
// uses.
std::string bufferText(const Graphics& g) {
    std::string out;
    for (int y = 0; y < g.height; ++y) {
        if (y) out += '|';
        for (int x = 0; x < g.width; ++x)
            out += qub::test::pixelChar(g.buffer[static_cast<std::size_t>(y * g.width + x)]);
    }
    return out;
}

} // namespace

TEST(Graphics, RenderMapsValuesThroughTheList) {
    Graphics g(4, 2, std::vector<int>{0, 7, 0});
    RecordingFrameBuffer empty(16, 16);
    // A fresh buffer holds only value 0, and render draws no pixel for it.
    g.render(empty);
    EXPECT_TRUE(empty.points.empty());

    g.setPixel(0, 0, 1); // index 7
    g.setPixel(1, 0, 2); // list maps it to 0: drawn as 0, not skipped
    g.setPixel(2, 0, 3); // past the list: index 0
    // x 10.7 floors to 10, so the three set pixels land at columns 10 to 12 of frame row 1.
    g.x = 10.7;
    g.y = 1;
    RecordingFrameBuffer fb(16, 16);
    g.render(fb);
    const std::vector<Point> expected = {{10, 1, 7}, {11, 1, 0}, {12, 1, 0}};
    EXPECT_EQ(fb.points, expected);

    // Positions round toward negative infinity: y -0.5 puts row 0 at -1, which the frame drops.
    g.y = -0.5;
    // Row 1 now lands at floor(-0.5) + 1 = 0; row 0 would be drawn at -1.
    g.setPixel(0, 1, 1);
    RecordingFrameBuffer fb2(16, 16);
    g.render(fb2);
    const std::vector<Point> expected2 = {{10, 0, 7}};
    EXPECT_EQ(fb2.points, expected2);

    // Without a list nothing is drawn.
    g.colorMap.reset();
    RecordingFrameBuffer fb3(16, 16);
    g.render(fb3);
    EXPECT_TRUE(fb3.points.empty());
}

TEST(Graphics, DrawFunctionRunsBeforeEveryRender) {
    Graphics g(3, 1, std::vector<int>{0, 4});
    int frame = 0;
    // render calls this first each time; setPixel's default value maps through the list {0, 4} to
    // index 4.
    g.draw = [&frame](Graphics& self) {
        self.clear();
        self.setPixel(frame++ % 3, 0);
    };
    FrameBuffer fb(3, 1, qub::Palette());
    g.render(fb);
    EXPECT_EQ(dump(fb), "4..");
    // The frame is cleared between renders because value 0 is not drawn, so the previous frame's 4
    // would stay.
    fb.clear(0);
    g.render(fb);
    EXPECT_EQ(dump(fb), ".4.");
}

TEST(Graphics, PixelsLinesAndRects) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> op;
        const char* picture; // 4 x 2
    };
    const Case cases[] = {
        {"setPixel outside", [](Graphics& g) { g.setPixel(4, 0); }, "....|...."},
        {"setPixel last byte", [](Graphics& g) { g.setPixel(3, 1); }, "....|...1"},
        {"setPixel low 8 bits", [](Graphics& g) { g.setPixel(0, 0, 300); }, "#...|...."},
        {"line of one point", [](Graphics& g) { g.drawLine(0, 0, 0, 0); }, "1...|...."},
        {"horizontal line, ends included", [](Graphics& g) { g.drawLine(0, 0, 5, 0, 9); }, "9999|...."},
        {"line clipped to the picture", [](Graphics& g) { g.drawLine(-2, 1, 1, 1, 3); }, "....|33.."},
        {"rect clipped", [](Graphics& g) { g.drawRect(-2, -2, 4, 4, 3); }, "33..|33.."},
        {"rect of no width", [](Graphics& g) { g.drawRect(1, 0, 0, 2, 3); }, "....|...."},
        {"rect touching the edge", [](Graphics& g) { g.drawRect(4, 0, 2, 2, 3); }, "....|...."},
        {"rect default colour 0",
         [](Graphics& g) {
             // The buffer is filled with 5 first, so the rect's default colour 0 shows; width 2
             // and height 1 cover columns 1 and 2 of row 0 only, ends excluded.
             g.buffer.assign(8, 5);
             g.drawRect(1, 0, 2, 1);
         },
         "5..5|5555"},
    };
    for (const Case& c : cases) {
        Graphics g(4, 2);
        c.op(g);
        EXPECT_EQ(bufferText(g), c.picture) << c.name;
    }
    Graphics g(4, 2);
    g.setPixel(0, 0, 300);
    // Only the low 8 bits are stored: 300 & 255 is 44, which pixelChar shows as '#'.
    EXPECT_EQ(g.buffer[0], 44);
}

TEST(Graphics, StaircaseLineVisitsEveryStep) {
    Graphics g(6, 4);
    g.drawLine(0, 0, 3, 3);
    // The line moves one axis at a time, so diagonal steps become stairs; both end points are
    // drawn.
    EXPECT_EQ(bufferText(g), "11....|.11...|..11..|...1..");
    Graphics h(6, 3);
    h.drawLine(5, 2, 0, 0, 2);
    EXPECT_EQ(bufferText(h), "2.....|222...|..2222");
}

TEST(Graphics, DrawImageCopiesBlocksUnclipped) {
    Graphics g(4, 3);
    const std::vector<std::uint8_t> six = {1, 2, 3, 4, 5, 6};
    // The block is written from index y * width + x onward, w values per row and one buffer row
    // further for each of its h rows.
    g.drawImage(six, 1, 0, 2, 3);
    EXPECT_EQ(bufferText(g), ".12.|.34.|.56.");
    // Zeros replace what was there; a block past the right edge continues on the next row.
    g.drawImage(std::vector<std::uint8_t>{0, 7, 8, 9}, 2, 1, 4, 1);
    // The block starts at index 1 * 4 + 2 = 6: 0 and 7 fill row 1, and 8 and 9 spill to row 2.
    EXPECT_EQ(bufferText(g), ".12.|.3.7|896.");
    // Negative columns land on the row before; positions past the buffer are not written.
    g.drawImage(std::vector<std::uint8_t>{1, 1, 2, 2}, -2, 2, 2, 2);
    // Column -2 of row 2 is index 6, in row 1; the second block row starts at index 10.
    EXPECT_EQ(bufferText(g), ".12.|.311|8922");
    // Indices -2 and -1 fall before the buffer and are not written.
    g.drawImage(std::vector<std::uint8_t>{3, 3}, -2, 0, 2, 1);
    // Only index 11 is inside the 12-value buffer, so only 4 lands.
    g.drawImage(std::vector<std::uint8_t>{4, 5, 6, 7}, 3, 2, 2, 2);
    EXPECT_EQ(bufferText(g), ".12.|.311|8924");
    // Six values for a 2 x 2 block are refused before anything is written.
    EXPECT_EQ(qubtest::errorOf([&] { g.drawImage(six, 0, 0, 2, 2); }), "Invalid data size");
    EXPECT_EQ(bufferText(g), ".12.|.311|8924");
    g.clear();
    EXPECT_EQ(bufferText(g), "....|....|....");
}
