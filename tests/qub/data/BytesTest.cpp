/*
 * Writes every integer, float and string width with BytesOutput and reads them back with
 * BytesInput in little-endian order. It then checks the exact text of each read and write failure.
 * Finally it shows that zlib inflate undoes deflate and rejects damaged, extended, cut or
 * oversized input.
 */
#include "qub/Error.hpp"
#include "qub/data/BytesInput.hpp"
#include "qub/data/BytesOutput.hpp"
#include "qub/data/Zlib.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <functional>

using qub::data::BytesInput;
using qub::data::BytesOutput;

namespace {

using qubtest::errorOf;

} // namespace

TEST(BytesTest, RoundTripsEveryWidthLittleEndian) {
    BytesOutput out;
    out.writeU8(0xAB);
    out.writeU16(0x1234);
    out.writeU24(0x563412);
    out.writeU32(0xDEADBEEF);
    out.writeI32(-2);
    out.writeI16(-3);
    out.writeF32(1.5f);
    out.writeF64(-0.25);
    out.writeI64(-5);
    out.writeString("hé");
    const auto& b = out.bytes();
    // Index 0 holds the U8, 1 and 2 hold the U16 low byte first, and 3 to 5 hold the U24 as 0x12,
    // 0x34, 0x56.
    EXPECT_EQ(b[1], 0x34);
    EXPECT_EQ(b[2], 0x12);
    EXPECT_EQ(b[3], 0x12);
    EXPECT_EQ(b[5], 0x56);

    BytesInput in(b);
    EXPECT_EQ(in.readU8(), 0xAB);
    EXPECT_EQ(in.readU16(), 0x1234);
    EXPECT_EQ(in.readU24(), 0x563412u);
    EXPECT_EQ(in.readU32(), 0xDEADBEEFu);
    EXPECT_EQ(in.readI32(), -2);
    EXPECT_EQ(in.readI16(), -3);
    EXPECT_EQ(in.readF32(), 1.5f);
    EXPECT_EQ(in.readF64(), -0.25);
    EXPECT_EQ(in.readI64(), -5);
    // writeString stores the UTF-8 bytes with no length, é taking two, so reading 3 bytes ends the
    // data exactly.
    EXPECT_EQ(in.readString(3), "hé");
    EXPECT_TRUE(in.atEnd());
}

TEST(BytesTest, FailuresHaveTheirOneText) {
    const std::vector<std::uint8_t> three{1, 2, 3};
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* message;
    };
    const Case cases[] = {
        {"U32 past the end", [&] { BytesInput(three).readU32(); }, "Unexpected end of data"},
        {"bytes past the end", [&] { BytesInput(three).readBytes(4); }, "Unexpected end of data"},
        {"negative length", [&] { BytesInput(three).readBytes(-1); }, "Out of bounds"},
        {"seek past the end", [&] { BytesInput(three).seek(4); }, "Out of bounds"},
        {"U8 of 256", [] { BytesOutput().writeU8(256); }, "Value out of range"},
        {"U8 of -1", [] { BytesOutput().writeU8(-1); }, "Value out of range"},
        {"U16 of 65536", [] { BytesOutput().writeU16(65536); }, "Value out of range"},
        {"U24 of 2^24", [] { BytesOutput().writeU24(1 << 24); }, "Value out of range"},
        {"I32 of 2^31", [] { BytesOutput().writeI32(0x80000000LL); }, "Value out of range"},
    };
    // Reading past the end and an invalid length or seek position give different texts, and each
    // write refuses a value outside its width.
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.run), c.message) << c.what;
}

TEST(ZlibTest, InflatesWhatItDeflatesAndRefusesDamage) {
    std::vector<std::uint8_t> data(5000);
    // The repeating pattern of 13 values gives deflate something to compress.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 % 13);
    const auto z = qub::data::deflate(data);
    EXPECT_EQ(qub::data::inflate(z), data);

    auto badSum = z;
    // Flipping a bit of the last byte breaks the stream's trailing checksum; only the message
    // prefix is fixed.
    badSum.back() ^= 1;
    EXPECT_NE(errorOf([&] { (void)qub::data::inflate(badSum); }).find("Invalid zlib stream: "), std::string::npos);
    auto trailing = z;
    trailing.push_back(0);
    EXPECT_EQ(errorOf([&] { (void)qub::data::inflate(trailing); }),
              "Invalid zlib stream: trailing bytes after the stream");
    const std::vector<std::uint8_t> cut(z.begin(), z.begin() + static_cast<long>(z.size() / 2));
    EXPECT_EQ(errorOf([&] { (void)qub::data::inflate(cut); }), "Invalid zlib stream: unexpected end of stream");
    // The second argument caps the output size, here 100 bytes against 5000.
    EXPECT_EQ(errorOf([&] { (void)qub::data::inflate(z, 100); }), "Invalid zlib stream: output too large");
    EXPECT_NE(errorOf([&] { (void)qub::data::inflate(std::vector<std::uint8_t>{1, 2, 3}); }), "");
}
