// The frame buffer's scroll, wrap and clip rules, what it stores and what it hands to setPixel.
#include "qub/display/FrameBuffer.hpp"
#include "qub/Error.hpp"
#include "qub/display/Renderable.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

using Pixel = std::tuple<int, int, std::uint32_t>;

// Records every setPixel call.
class RecordingFrameBuffer : public qub::display::FrameBuffer {
  public:
    using FrameBuffer::FrameBuffer;
    // Appends each call instead of drawing, so a test can check how many pixels reached setPixel,
    // in what order and with what colour value.
    void setPixel(int x, int y, std::uint32_t color) override { pixels.emplace_back(x, y, color); }
    std::vector<Pixel> pixels;
};

// Eight colours, so indices 0 to 7 are inside the palette; setPixel receives a palette colour as
// its six hex digits followed by FF, so index 5 arrives as 0xFFCD75FF.
const qub::Palette PALETTE({0x000000, 0x1A1C2C, 0x5D275D, 0xB13E53, 0xEF7D57, 0xFFCD75, 0xA7F070, 0x38B764});

} // namespace

// The landing point is the requested point plus the scroll, computed without 32-bit overflow: in
// the extremes case x is 2 x INT32_MAX = 2^32 - 2, which mod 256 is 254, and y is 2 x INT32_MIN =
// -2^32, which mod 320 is 64; with wrap off, a sum outside the frame is dropped, not moved to an
// edge.
TEST(FrameBufferTest, SetIndexScrollsWrapsAndClips) {
    const struct {
        const char* name;
        int scrollX, scrollY;
        bool wrap;
        int x, y;
        bool written;
        int px, py;
    } cases[] = {
        {"last pixel", 0, 0, false, 255, 319, true, 255, 319},
        {"right of frame", 0, 0, false, 256, 0, false, 0, 0},
        {"left of frame", 0, 0, false, -1, 0, false, 0, 0},
        {"below frame", 0, 0, false, 0, 320, false, 0, 0},
        {"scrolled", 3, -2, false, 10, 10, true, 13, 8},
        {"scrolled out", 0, -11, false, 10, 10, false, 0, 0},
        {"wrap left", 0, 0, true, -1, 0, true, 255, 0},
        {"wrap right", 0, 0, true, 256, 0, true, 0, 0},
        {"wrap whole sizes", 0, 0, true, -256, -320, true, 0, 0},
        {"wrap far", 0, 0, true, -257, 640, true, 255, 0},
        {"wrap scrolled", 250, 0, true, 10, 0, true, 4, 0},
        {"wrap extremes", INT32_MAX, INT32_MIN, true, INT32_MAX, INT32_MIN, true, 254, 64},
        {"no overflow", INT32_MAX, 0, false, INT32_MAX, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh 256 x 320 buffer per case, so the plane starts all zero and nothing recorded
        // carries over between rows.
        RecordingFrameBuffer fb(256, 320, PALETTE);
        fb.scrollX = c.scrollX;
        fb.scrollY = c.scrollY;
        fb.wrap = c.wrap;
        fb.setIndex(c.x, c.y, 5);
        // A dropped write must neither reach setPixel nor change any byte of the index plane.
        if (!c.written) {
            EXPECT_TRUE(fb.pixels.empty()) << c.name;
            EXPECT_TRUE(std::all_of(fb.indecies().begin(), fb.indecies().end(), [](auto b) { return b == 0; }))
                << c.name;
            continue;
        }
        // ASSERT ends the test before pixels[0] is read if no pixel or more than one was sent.
        ASSERT_EQ(fb.pixels.size(), 1u) << c.name;
        EXPECT_EQ(fb.pixels[0], Pixel(c.px, c.py, 0xFFCD75FFu)) << c.name;
        // getIndex takes plane coordinates, so it is read at the landing point, not the requested
        // one.
        EXPECT_EQ(fb.getIndex(c.px, c.py), 5) << c.name;
        // Exactly one byte holds 5, so the write touched no other cell.
        EXPECT_EQ(std::count(fb.indecies().begin(), fb.indecies().end(), 5), 1) << c.name;
    }
}

// The plane keeps only the low byte, so 300 becomes 44 and -1 becomes 255; setPixel gets the
// colour of the whole index, and 300 and -1 are both outside the palette, so they arrive as 0.
TEST(FrameBufferTest, StoresLowByteButLooksUpWholeIndex) {
    RecordingFrameBuffer fb(4, 3, PALETTE);
    fb.setIndex(0, 0, 0);
    fb.setIndex(1, 0, 300);
    fb.setIndex(2, 0, -1);
    fb.setIndex(3, 0, 7);
    EXPECT_EQ(fb.pixels, (std::vector<Pixel>{{0, 0, 0x000000FFu}, {1, 0, 0u}, {2, 0, 0u}, {3, 0, 0x38B764FFu}}));
    EXPECT_EQ(fb.getIndex(0, 0), 0);
    EXPECT_EQ(fb.getIndex(1, 0), 44);
    EXPECT_EQ(fb.getIndex(2, 0), 255);
    EXPECT_EQ(fb.getIndex(3, 0), 7);
}

TEST(FrameBufferTest, GetIndexIsLinearAndCheckBoundsIsNot) {
    RecordingFrameBuffer fb(256, 320, PALETTE);
    fb.scrollX = 5;
    fb.setIndex(-5, 1, 6);             // lands on (0, 1)
    // getIndex reads y * width + x with no per-axis check, so (256, 0) is cell 256, the first cell
    // of row 1; coordinates outside the whole plane read 0.
    EXPECT_EQ(fb.getIndex(256, 0), 6); // the next row's first pixel
    EXPECT_EQ(fb.getIndex(0, 1), 6);   // no scroll applied
    EXPECT_EQ(fb.getIndex(0, 320), 0);
    EXPECT_EQ(fb.getIndex(-1, 0), 0);
    EXPECT_EQ(fb.getIndex(INT32_MAX, INT32_MAX), 0);
    EXPECT_EQ(fb.getIndex(INT32_MIN, INT32_MIN), 0);
    // checkBounds tests each axis against the frame size, so 256 is already out on x.
    EXPECT_TRUE(fb.checkBounds(0, 0));
    EXPECT_TRUE(fb.checkBounds(255, 319));
    EXPECT_FALSE(fb.checkBounds(256, 0));
    EXPECT_FALSE(fb.checkBounds(0, -1));
    EXPECT_FALSE(fb.checkBounds(0, 320));
    EXPECT_EQ(fb.frameWidth(), 256);
    EXPECT_EQ(fb.get_frameHeight(), 320);
}

TEST(FrameBufferTest, ClearFillsThePlaneWithoutSetPixel) {
    RecordingFrameBuffer fb(8, 4, PALETTE);
    fb.setIndex(1, 1, 3);
    fb.pixels.clear();
    fb.clear(4);
    EXPECT_TRUE(fb.pixels.empty());
    EXPECT_EQ(std::count(fb.indecies().begin(), fb.indecies().end(), 4), 32);
    // 260 keeps its low byte 4, so all 32 cells of the 8 x 4 plane still hold 4.
    fb.clear(260);
    EXPECT_EQ(std::count(fb.indecies().begin(), fb.indecies().end(), 4), 32);
    // The base frame hooks do nothing; the base setPixel ignores the pixel but the plane keeps it.
    qub::display::FrameBuffer base(2, 2, PALETTE);
    base.beginFrame();
    base.setIndex(1, 1, 2);
    base.endFrame();
    EXPECT_EQ(base.getIndex(1, 1), 2);
}

TEST(FrameBufferTest, EmptyAndNegativeSizes) {
    RecordingFrameBuffer empty(0, 5, PALETTE);
    empty.setIndex(0, 0, 1); // dropped
    EXPECT_TRUE(empty.pixels.empty());
    EXPECT_EQ(empty.getIndex(0, 0), 0);
    empty.wrap = true;
    // With wrap on, a zero-wide frame makes the modulo divide by zero and setIndex throws; with
    // wrap off the same write was just dropped.
    EXPECT_EQ(qubtest::errorOf([&] { empty.setIndex(0, 0, 1); }), "Mod by 0 Error.") << "wrap on a zero-wide frame";
    RecordingFrameBuffer flat(5, 0, PALETTE);
    flat.wrap = true;
    EXPECT_THROW(flat.setIndex(2, 2, 1), qub::Error);
    EXPECT_THROW(RecordingFrameBuffer(-1, 5, PALETTE), qub::Error);
    EXPECT_THROW(RecordingFrameBuffer(5, -1, PALETTE), qub::Error);
}

TEST(RenderableTest, NewRenderableIsVisibleAndDrawsNothing) {
    RecordingFrameBuffer fb(2, 2, PALETTE);
    qub::display::Renderable r;
    EXPECT_TRUE(r.visible);
    r.render(fb);
    EXPECT_TRUE(fb.pixels.empty());
}

// fillRuns against setIndex pixel by pixel: the plane, the pixels handed to setPixel and their order, across
// clipping at every edge, scroll near the int limits, wrap, empty runs, indices beyond a byte and a frame
// buffer that takes every pixel.
TEST(FrameBufferTest, RunsAreWhatSetIndexWritesPixelByPixel) {
    using Run = qub::display::FrameBuffer::Run;
    const struct {
        const char* name;
        int scrollX, scrollY;
        bool wrap;
        std::vector<Run> runs;
    } cases[] = {
        {"inside and over every edge", 0, 0, false, {{1, 1, 3, 2}, {-2, 0, 4, 3}, {5, 3, 9, 4}, {-9, 2, 30, 5}}},
        {"off the frame", 0, 0, false, {{0, -1, 5, 2}, {0, 4, 5, 2}, {-5, 1, 5, 2}, {7, 1, 5, 2}}},
        {"empty and negative lengths", 0, 0, false, {{1, 1, 0, 2}, {1, 2, -3, 2}}},
        {"scrolled", -3, 2, false, {{2, -1, 8, 6}, {4, 0, 1, 7}}},
        {"scroll at the limits", INT32_MIN, INT32_MAX, false, {{INT32_MAX - 3, INT32_MIN, 3, 1}}},
        {"scroll at the other limits", INT32_MAX, INT32_MIN, false, {{INT32_MIN + 1, INT32_MAX - 1, 6, 1}}},
        {"wrap", 3, -1, true, {{5, 0, 9, 2}, {-4, 7, 3, 3}}},
        {"beyond a byte", 0, 0, false, {{0, 0, 4, 2}, {1, 0, 3, 300}, {0, 1, 3, -1}, {2, 1, 3, 6}}},
    };
    for (const auto& c : cases) {
        // Every buffer gets the same scroll and wrap before drawing, so the run writers and
        // setIndex start from identical state.
        const auto prepare = [&](qub::display::FrameBuffer& fb) {
            fb.scrollX = c.scrollX;
            fb.scrollY = c.scrollY;
            fb.wrap = c.wrap;
        };
        // The reference: each run is n setIndex calls on consecutive x of one row, so n of 0 or
        // less writes nothing.
        const auto perPixel = [&](qub::display::FrameBuffer& fb) {
            for (const Run& r : c.runs)
                for (int i = 0; i < r.n; ++i) fb.setIndex(r.x + i, r.y, r.index);
        };
        // The recording pair compares the setPixel sequence as well as the plane; the base pair
        // compares only the plane, as drawn by fillRun one run at a time.
        RecordingFrameBuffer expected(7, 4, PALETTE), forwarded(7, 4, PALETTE);
        qub::display::FrameBuffer plainExpected(7, 4, PALETTE), plain(7, 4, PALETTE);
        for (qub::display::FrameBuffer* fb :
             std::initializer_list<qub::display::FrameBuffer*>{&expected, &forwarded, &plainExpected, &plain})
            prepare(*fb);
        perPixel(expected);
        perPixel(plainExpected);
        forwarded.fillRuns(c.runs);
        for (const Run& r : c.runs) plain.fillRun(r.x, r.y, r.n, r.index);
        // Same pixels in the same order, not just the same final picture.
        EXPECT_EQ(forwarded.pixels, expected.pixels) << c.name;
        const auto bytes = [](const qub::display::FrameBuffer& fb) {
            return std::vector<std::uint8_t>(fb.indecies().begin(), fb.indecies().end());
        };
        EXPECT_EQ(bytes(forwarded), bytes(expected)) << c.name;
        EXPECT_EQ(bytes(plain), bytes(plainExpected)) << c.name;
    }
}
