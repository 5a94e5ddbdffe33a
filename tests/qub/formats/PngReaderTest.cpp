// The PNG reader against the PNG test suite: every colour type decodes to the suite's RGBA
// answer key, and every corrupt file is refused with a clear error.
#include "qub/formats/PngReader.hpp"

#include "qub/Error.hpp"
#include "qub/formats/Files.hpp"
#include "qub/formats/PngFixture.hpp"
#include "support/Errors.hpp"
#include "support/PeakMemory.hpp"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>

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

using Bytes = std::vector<std::uint8_t>;

Bytes pngChunk(const char* type, const Bytes& body) {
    Bytes out;
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(body.size() >> (8 * i)));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const auto crc = static_cast<std::uint32_t>(crc32(0, out.data() + 4, static_cast<uInt>(body.size() + 4)));
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return out;
}

Bytes zlibOf(const Bytes& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    compress(out.data(), &size, data.data(), static_cast<uLong>(data.size()));
    out.resize(size);
    return out;
}

// A 2 x 1 RGBA picture (opaque red, half-transparent green) with `extra` chunks between its
// header and its pixels, or with `pixels` as its whole image stream when given.
Bytes pngWith(const std::vector<Bytes>& extra, const Bytes& pixels = {}) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::size_t size = 256; // the signature, the header, the pixels and the end
    for (const Bytes& chunk : extra) size += chunk.size();
    out.reserve(size);
    const auto put = [&out](const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); };
    put(pngChunk("IHDR", {0, 0, 0, 2, 0, 0, 0, 1, 8, 6, 0, 0, 0}));
    for (const Bytes& chunk : extra) put(chunk);
    put(pngChunk("IDAT", pixels.empty() ? zlibOf({0, 255, 0, 0, 255, 0, 255, 0, 128}) : pixels));
    put(pngChunk("IEND", {}));
    return out;
}

// An iCCP chunk whose 3144-byte profile carries the length, rendering intent, Adler-32 and
// CRC-32 that libpng lists for a widely shipped sRGB profile it knows to be wrong, so libpng
// takes it for that profile. The profile is built for the test; this is its zlib stream.
Bytes knownIncorrectSrgbProfile() {
    Bytes body{'I', 'C', 'C', ' ', 'P', 'r', 'o', 'f', 'i', 'l', 'e', 0, 0};
    const Bytes stream{0x78, 0xDA, 0x63, 0x60, 0xE0, 0xF1, 0xC8, 0xCB, 0xCF, 0x4B, 0x65, 0x12, 0x60, 0x60,
                       0xC8, 0xCD, 0x2B, 0x29, 0x0A, 0x72, 0x77, 0x52, 0x88, 0x88, 0x8C, 0x52, 0x60, 0x40,
                       0x02, 0x89, 0xC9, 0xC5, 0x05, 0x0C, 0x78, 0xC1, 0xB7, 0x6B, 0x0C, 0x8C, 0x20, 0xFA,
                       0xB2, 0x2E, 0xC3, 0x28, 0x18, 0x05, 0xA3, 0x60, 0xE8, 0x00, 0x46, 0x46, 0xAC, 0x18,
                       0x44, 0x62, 0x63, 0x23, 0x8B, 0xC1, 0x30, 0x31, 0x72, 0x30, 0x36, 0x21, 0x73, 0x47,
                       0x1C, 0x1E, 0xE2, 0x40, 0x6E, 0x34, 0x07, 0x0D, 0x48, 0xAE, 0x1D, 0x0D, 0x82, 0x51,
                       0x30, 0x0A, 0x06, 0x3B, 0x98, 0xFC, 0x7F, 0xA4, 0x00, 0x00, 0xF7, 0x84, 0xF3, 0xFB};
    body.insert(body.end(), stream.begin(), stream.end());
    return pngChunk("iCCP", body);
}

std::string errorOf(const Bytes& bytes) {
    return qubtest::errorOf([&] { (void)PngReader::fromBytes(bytes); });
}

// The header of a chunk that declares `length` bytes, followed by a few of them; the rest of the file
// then lies inside what it declares.
Bytes declaring(const char* type, std::uint32_t length) {
    Bytes out;
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    out.insert(out.end(), type, type + 4);
    out.resize(out.size() + 16, 0);
    return out;
}

} // namespace

// Problems libpng rates benign are let pass where they concern chunks that play no part in the
// pixels, and refused where they would make the pixels wrong.
TEST(PngReader, BenignProblemsInIgnoredChunksAreNotFailures) {
    const Bytes gamma = pngChunk("gAMA", {0, 0, 0xB1, 0x8F});
    Bytes excess = {0, 255, 0, 0, 255, 0, 255, 0, 128};
    excess.resize(excess.size() + 9, 0);
    Bytes badCheck = zlibOf({0, 255, 0, 0, 255, 0, 255, 0, 128});
    badCheck.back() ^= 1;
    struct Case {
        const char* what;
        Bytes png;
        const char* error;
    };
    const Case cases[] = {
        {"known incorrect sRGB profile", pngWith({knownIncorrectSrgbProfile()}), ""},
        {"colour profile too short",
         pngWith({pngChunk("iCCP",
                           [] {
                               Bytes b{'x', 0, 0};
                               const Bytes z = zlibOf(Bytes(10, 0));
                               b.insert(b.end(), z.begin(), z.end());
                               return b;
                           }())}),
         ""},
        {"duplicate gamma", pngWith({gamma, gamma}), ""},
        {"gamma out of range", pngWith({pngChunk("gAMA", {0, 0, 0, 0})}), ""},
        {"short physical size", pngWith({pngChunk("pHYs", {0})}), ""},
        {"transparency chunk on an image with alpha", pngWith({pngChunk("tRNS", Bytes(6, 0))}),
         "Invalid PNG: tRNS: invalid with alpha channel"},
        {"more image data than the image", pngWith({}, zlibOf(excess)), "Invalid PNG: IDAT: Too much image data"},
        {"image data checksum", pngWith({}, badCheck), "Invalid PNG: IDAT: incorrect data check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf(c.png), c.error);
        if (*c.error != 0) continue;
        const PngImage image = PngReader::fromBytes(c.png);
        EXPECT_EQ(image.pixel(0, 0), 0xFF0000FFu);
        EXPECT_EQ(image.pixel(1, 0), 0x00FF0080u);
    }
}

// A chunk the pixels do not need is skipped unread at any size, and one that declares more than the file
// holds is refused before anything is set aside for it, so no file makes the reader hold more than its
// chunk cap besides the pixels. The peaks are measured in a child process, which a regression that asks
// for gigabytes then costs nothing worse than a failure.
TEST(PngReader, OversizedChunksAreSkippedOrRefusedInBoundedMemory) {
    // A 1 x 1 palette picture whose zTXt chunk declares 1996488707 bytes and ends 16 bytes in.
    const Bytes tinyFileOfHugeText{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49,
                                   0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x03,
                                   0x00, 0x00, 0x00, 0x25, 0xDB, 0x56, 0xCA, 0x00, 0x00, 0x00, 0x03, 0x73, 0x42,
                                   0x49, 0x54, 0x04, 0x04, 0x04, 0xFF, 0x00, 0xFF, 0xFF, 0x77, 0x00, 0x00, 0x03,
                                   0x7A, 0x54, 0x58, 0x74, 0x00, 0x00, 0xFF, 0x8A, 0x78, 0xD2, 0x57, 0x00, 0x10,
                                   0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63};
    // Built one at a time, so that the files of several times the cap are not all held at once.
    struct Case {
        std::string what;
        std::function<Bytes()> png;
        std::string error; // empty: the picture decodes
    };
    const auto overTheCap = [] { return Bytes(PngReader::MAX_CHUNK_BYTES + 4096, 'x'); };
    std::vector<Case> cases{{"a 74-byte file declaring 1996488707 bytes of zTXt", [&] { return tinyFileOfHugeText; },
                             "Invalid PNG: Unexpected end of data"}};
    for (const std::string type : {"tEXt", "zTXt", "iTXt", "sPLT", "eXIf", "iCCP", "quXx"}) {
        cases.push_back({type + " declaring 1996488707 bytes",
                         [type] { return pngWith({declaring(type.c_str(), 1996488707)}); },
                         "Invalid PNG: Unexpected end of data"});
        cases.push_back(
            {type + " just over the cap", [=] { return pngWith({pngChunk(type.c_str(), overTheCap())}); }, ""});
    }
    cases.push_back({"palette just over the cap", [=] { return pngWith({pngChunk("PLTE", overTheCap())}); },
                     "Invalid PNG: PLTE: chunk data is too large"});
    cases.push_back({"image data declared past the end", [] { return pngWith({declaring("IDAT", 1 << 30)}); },
                     "Invalid PNG: Unexpected end of data"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes png = c.png();
        const qubtest::ChildRun run = qubtest::runInChild([&png] {
            const std::string error = errorOf(png);
            if (!error.empty()) return error;
            const PngImage image = PngReader::fromBytes(png);
            return image.pixel(0, 0) == 0xFF0000FFu && image.pixel(1, 0) == 0x00FF0080u ? std::string()
                                                                                        : std::string("wrong pixels");
        });
        EXPECT_EQ(run.result, c.error);
        EXPECT_LE(run.peakGrowth, static_cast<std::int64_t>(PngReader::MAX_CHUNK_BYTES));
        EXPECT_LE(run.peakVirtualGrowth, static_cast<std::int64_t>(PngReader::MAX_CHUNK_BYTES));
    }
}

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
        const std::string error = qubtest::errorOf([&] { (void)PngReader::fromFile(SUITE + "corrupt/" + name); });
        EXPECT_EQ(error.rfind("Invalid PNG: ", 0), 0u) << error;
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
    EXPECT_EQ(errorOf(bytes), "Invalid PNG: Image too large");
}

TEST(PngReader, MissingFileNamesThePath) {
    EXPECT_EQ(qubtest::errorOf([] { (void)PngReader::fromFile("/nonexistent/x.png"); }),
              "Cannot read file </nonexistent/x.png>");
}
