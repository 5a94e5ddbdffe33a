// Pixel access through a cel in each colour depth, and the compressed stream kept current.
#include "ase/Ase.hpp"
#include "qub/Error.hpp"
#include "qub/data/Zlib.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {
std::vector<std::uint8_t> bytesOf(const ase::Cel& c) { return {c.pixelData().begin(), c.pixelData().end()}; }
} // namespace

TEST(AseCel, PixelsInEveryColourDepth) {
    struct Case {
        int depth;
        int color;                       // written at (1, 0)
        std::vector<std::uint8_t> bytes; // the bytes of that pixel
        int readBack;
    };
    const Case cases[] = {
        {8, 0x1FF, {0xFF}, 0xFF},
        {16, 0x12345, {0x45, 0x23}, 0x2345},
        {32, 0x04030201, {1, 2, 3, 4}, 0x04030201},
        {32, static_cast<int>(0xFF000080u), {0x80, 0, 0, 0xFF}, static_cast<int>(0xFF000080u)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        auto doc = ase::Ase::create(4, 3, c.depth);
        doc->addLayer();
        auto cel = doc->firstFrame()->createCel(0, 4, 3);
        const int bpp = c.depth / 8;
        EXPECT_EQ(cel->pixelDataLength(), 12 * bpp);
        EXPECT_EQ(bytesOf(*cel), std::vector<std::uint8_t>(static_cast<std::size_t>(12 * bpp)));
        EXPECT_EQ(cel->getPixel(3, 2), 0);
        EXPECT_FALSE(cel->getPixel(4, 0).has_value());
        EXPECT_FALSE(cel->getPixel(0, -1).has_value());
        cel->setPixel(1, 0, c.color);
        const auto b = bytesOf(*cel);
        EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + bpp, b.begin() + 2 * bpp), c.bytes);
        EXPECT_EQ(cel->getPixel(1, 0), c.readBack);
        // Outside the cel nothing is written.
        cel->setPixel(-1, 0, 5);
        cel->setPixel(0, 3, 5);
        EXPECT_EQ(bytesOf(*cel), b);
        // The stream written is always that of the current pixels.
        EXPECT_EQ(qub::data::inflate(*cel->chunk->compressedData()), b);
    }
}

TEST(AseCel, WholeBufferOperations) {
    auto doc = ase::Ase::create(2, 2, 16);
    doc->addLayer();
    auto cel = doc->firstFrame()->createCel(0, 2, 2);
    cel->fillIndex(3);
    EXPECT_EQ(cel->getPixel(1, 1), 0x0303);
    EXPECT_EQ(qub::data::inflate(*cel->chunk->compressedData()), bytesOf(*cel));
    // fillColor writes four bytes a pixel, but never past the end of a shorter buffer.
    cel->fillColor(0x44332211);
    EXPECT_EQ(bytesOf(*cel), (std::vector<std::uint8_t>{0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44}));

    auto rgba = ase::Ase::create(2, 1, 32);
    rgba->addLayer();
    auto c32 = rgba->firstFrame()->createCel(0, 2, 1);
    c32->fillColor(static_cast<int>(0xFF00FF80u));
    EXPECT_EQ(bytesOf(*c32), (std::vector<std::uint8_t>{0x80, 0xFF, 0x00, 0xFF, 0x80, 0xFF, 0x00, 0xFF}));

    EXPECT_THROW(cel->setPixelData(std::vector<std::uint8_t>(7)), qub::Error);
    cel->setPixelData(std::vector<std::uint8_t>(8, 1), 8); // one size alone is ignored
    EXPECT_EQ(cel->width(), 2);
    cel->setPixelData(std::vector<std::uint8_t>(12, 2), 3, 2);
    EXPECT_EQ(cel->width(), 3);
    EXPECT_EQ(cel->getPixel(2, 1), 0x0202);
}

TEST(AseCel, LinkedAndMalformedCels) {
    auto doc = ase::Ase::create(4, 4, 8);
    doc->addLayer();
    auto cel = doc->firstFrame()->createCel(0, 2, 2);
    cel->link(5);
    EXPECT_EQ(cel->pixelData().size(), 4u); // the buffer stays
    EXPECT_EQ(qubtest::errorOf([&] { cel->init(2, 2); }), "Can't initalize pixel data for a linked cel");
    auto linked = doc->firstFrame()->linkCel(0, 0);
    EXPECT_FALSE(linked->getPixel(0, 0).has_value());
    EXPECT_THROW(linked->fillIndex(1), qub::Error);
    EXPECT_EQ(linked->chunk->size(), 6 + 18);

    // A cel read with fewer pixels than its size: reads past the end give 0, writes are refused.
    auto shortCel = doc->firstFrame()->createCel(0, 2, 2);
    shortCel->chunk->rawData->resize(3);
    EXPECT_EQ(shortCel->getPixel(1, 1), 0);
    EXPECT_EQ(qubtest::errorOf([&] { shortCel->setPixel(1, 1, 9); }), "Invalid data size");
    EXPECT_EQ(shortCel->chunk->rawData->size(), 3u);

    // A clone shares no buffer with its source.
    auto src = doc->firstFrame()->createCel(0, 2, 2);
    auto copy = src->clone();
    copy->setPixel(0, 0, 7);
    EXPECT_EQ(src->getPixel(0, 0), 0);
    EXPECT_NE(copy->chunk->header, std::nullopt);
}

// Building a document is the program's own request: the cap that guards reading outside files
// does not limit it, while sizes no buffer can have are still refused.
TEST(AseCel, CelsBuiltInMemoryAreNotCappedLikeCelsRead) {
    auto doc = ase::Ase::create(8, 8, 32);
    doc->addLayer();
    const int side = 4100; // 4100 x 4100 x 4 bytes: just over 64 MiB
    ASSERT_GT(std::int64_t{side} * side * 4, static_cast<std::int64_t>(qub::data::MAX_INFLATED));
    const auto big = doc->firstFrame()->createCel(0, side, side);
    EXPECT_EQ(big->pixelData().size(), std::size_t{side} * side * 4);
    big->init(1, 1);
    EXPECT_EQ(big->pixelData().size(), 4u);

    const int most = std::numeric_limits<int>::max();
    for (const auto& [w, h] : {std::pair{most, most}, std::pair{-1, 2}, std::pair{2, -1}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        EXPECT_EQ(qubtest::errorOf([&] { big->init(w, h); }), "Invalid data size");
        EXPECT_EQ(qubtest::errorOf([&] { big->setPixelData({}, w, h); }), "Invalid data size");
    }
}
