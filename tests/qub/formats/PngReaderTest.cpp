// The PNG reader against the PNG test suite: every colour type decodes to the suite's RGBA
// answer key, and every corrupt file is refused with a clear error.
#include "qub/formats/PngReader.hpp"

#include "qub/Error.hpp"
#include "qub/formats/Files.hpp"
#include "qub/formats/PngFixture.hpp"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <filesystem>

using qub::formats::PngImage;
using qub::formats::PngReader;

namespace {

const std::string SUITE = std::string(QUB_TESTDATA_DIR) + "/png/pngsuite/";

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".png") files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

TEST(PngReader, PrimaryImagesMatchTheirRgbaAnswerKey) {
    const auto files = filesIn(SUITE + "primary");
    ASSERT_GT(files.size(), 50u);
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const PngImage image = PngReader::fromFile(SUITE + "primary/" + name);
        const PngImage check = PngReader::fromFile(SUITE + "primary_check/" + name);
        ASSERT_EQ(image.width, check.width);
        ASSERT_EQ(image.height, check.height);
        ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4);
        EXPECT_TRUE(image.rgba == check.rgba);
        // Indexed images keep their palette; the suite names them "3p".
        EXPECT_EQ(image.hasPalette, name.find("3p") != std::string::npos);
    }
}

TEST(PngReader, KnownPixelsAndPalette) {
    // basn3p02: a 2-bit palette image of 4 colours.
    const PngImage p = PngReader::fromFile(SUITE + "primary/basn3p02.png");
    EXPECT_EQ(p.width, 32);
    EXPECT_EQ(p.height, 32);
    EXPECT_EQ(p.palette.size(), 4u);
    for (std::uint32_t i = 0; i < 4; ++i) {
        bool used = false;
        for (int y = 0; y < 32 && !used; ++y)
            for (int x = 0; x < 32 && !used; ++x) used = p.pixel(x, y) == (p.palette[i] << 8 | 0xFF);
        EXPECT_TRUE(used) << i;
    }
    // Grey with alpha expands to equal red, green and blue.
    const PngImage g = PngReader::fromFile(SUITE + "primary/basn4a08.png");
    const std::uint32_t c = g.pixel(5, 7);
    EXPECT_EQ(c >> 24, (c >> 16) & 0xFF);
    EXPECT_EQ(c >> 24, (c >> 8) & 0xFF);
}

TEST(PngReader, SixteenBitImagesAreReducedToEightBits) {
    for (const std::string& name : filesIn(SUITE + "16bit")) {
        SCOPED_TRACE(name);
        const PngImage image = PngReader::fromFile(SUITE + "16bit/" + name);
        EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4);
    }
}

TEST(PngReader, CorruptFilesAreRefused) {
    const auto files = filesIn(SUITE + "corrupt");
    ASSERT_FALSE(files.empty());
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        try {
            (void)PngReader::fromFile(SUITE + "corrupt/" + name);
            ADD_FAILURE() << "accepted";
        } catch (const qub::Error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Invalid PNG: ", 0), 0u) << e.what();
        }
    }
}

TEST(PngReader, EveryTruncationIsRefused) {
    const std::vector<std::uint8_t> bytes = qub::formats::readFile(SUITE + "primary/basi3p04.png");
    for (std::size_t n = 0; n < bytes.size(); n += 7) {
        SCOPED_TRACE(n);
        EXPECT_THROW((void)PngReader::fromBytes(std::span(bytes).first(n)), qub::Error);
    }
}

TEST(PngReader, HugeDeclaredSizeIsRefusedBeforeAllocating) {
    // A valid 1 x 1 image whose header is rewritten to 60000 x 60000 (CRC fixed up).
    qub::testing::TempDir dir("png-huge");
    qub::testing::writePng(dir.file("a.png"), 1, 1, {0xFF0000FF});
    std::vector<std::uint8_t> bytes = qub::formats::readFile(dir.file("a.png"));
    const std::uint32_t big = 60000;
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<std::uint8_t>(big >> (24 - 8 * i));
        bytes[20 + i] = static_cast<std::uint8_t>(big >> (24 - 8 * i));
    }
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, bytes.data() + 12, 17));
    for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    try {
        (void)PngReader::fromBytes(bytes);
        ADD_FAILURE() << "accepted";
    } catch (const qub::Error& e) {
        EXPECT_STREQ(e.what(), "Invalid PNG: Image too large");
    }
}

TEST(PngReader, MissingFileNamesThePath) {
    try {
        (void)PngReader::fromFile("/nonexistent/x.png");
        ADD_FAILURE();
    } catch (const qub::Error& e) {
        EXPECT_STREQ(e.what(), "Cannot read file </nonexistent/x.png>");
    }
}
