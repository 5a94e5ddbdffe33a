// Chunk framing: reading each kind, skipping unknown kinds, refusing bad lengths, and writes that
// refuse what would corrupt an image.
#include "qub/rom/RomChunk.hpp"
#include "qub/Error.hpp"
#include "qub/data/BytesInput.hpp"
#include "qub/data/BytesOutput.hpp"
#include "qub/rom/DataChunk.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using qub::data::BytesInput;
using qub::data::BytesOutput;
using qub::rom::RomChunk;

// A frame is a kind byte, a name length byte, the name, a 4-byte little-endian payload length,
// then the payload. That is 1 + 1 + 2 + 4 + 3 = 11 bytes here, so the reader must stop before the
// trailing 0xEE whether or not it knows the kind.
TEST(RomChunkTest, ReadsEveryKindAndSkipsUnknownOnes) {
    struct Case {
        int type;
        bool known;
    };
    const Case cases[] = {{1, true}, {2, true},  {3, true},  {4, true},   {5, true},
                          {6, true}, {0, false}, {7, false}, {255, false}};
    for (const auto& c : cases) {
        // kind, name "ab", 3 payload bytes, then one trailing byte that must stay unread.
        const Bytes bytes = {static_cast<std::uint8_t>(c.type), 2, 'a', 'b', 3, 0, 0, 0, 9, 8, 7, 0xEE};
        BytesInput in(bytes);
        const auto chunk = RomChunk::read(in);
        EXPECT_EQ(in.position(), 11u) << "type " << c.type;
        // Kinds 0, 7 and 255 give no chunk, yet their whole frame is still consumed.
        if (!c.known) {
            EXPECT_EQ(chunk, nullptr) << "type " << c.type;
            continue;
        }
        ASSERT_NE(chunk, nullptr) << "type " << c.type;
        EXPECT_EQ(chunk->chunkType, c.type);
        EXPECT_EQ(chunk->name, "ab");
        EXPECT_EQ(*chunk->data, (Bytes{9, 8, 7}));
    }
}

TEST(RomChunkTest, RefusesFramingThatDoesNotFit) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    // 0xFFFFFFFF is read as −1 and 0x80000000 as the most negative length. The last case uses
    // unknown kind 7, so the length is checked even for a frame that would be skipped.
    const Case cases[] = {
        {"empty", {}, qub::UNEXPECTED_END},
        {"no name length", {5}, qub::UNEXPECTED_END},
        {"name cut short", {5, 3, 'a'}, qub::UNEXPECTED_END},
        {"length cut short", {5, 0, 1, 0}, qub::UNEXPECTED_END},
        {"payload cut short", {5, 0, 4, 0, 0, 0, 1, 2, 3}, qub::UNEXPECTED_END},
        // A huge declared length must fail before any buffer of that size is made.
        {"huge length", {5, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1}, qub::UNEXPECTED_END},
        {"negative length", {5, 0, 0xFF, 0xFF, 0xFF, 0xFF}, qub::OUT_OF_BOUNDS},
        {"most negative length", {7, 0, 0, 0, 0, 0x80}, qub::OUT_OF_BOUNDS},
    };
    for (const auto& c : cases) {
        BytesInput in(c.bytes);
        EXPECT_EQ(qubtest::errorOf([&] { (void)RomChunk::read(in); }), c.message) << c.what;
    }
}

// Framing of kind 5, name "a" and a 2-byte payload, written back unchanged.
TEST(RomChunkTest, WriteGivesBackTheFramingItWasReadFrom) {
    const Bytes framed = {5, 1, 'a', 2, 0, 0, 0, 7, 9};
    BytesInput in(framed);
    const auto chunk = RomChunk::read(in);
    ASSERT_NE(chunk, nullptr);
    BytesOutput out;
    chunk->write(out);
    EXPECT_EQ(out.bytes(), framed);

    // A name of non-ASCII characters is framed with its UTF-8 byte count and reads back the same.
    const std::string name = "\xD1\x88\xD1\x80\xD0\xB8\xD1\x84\xD1\x82"; // five Cyrillic letters, 10 bytes
    const qub::rom::DataChunk cyrillic(name, Bytes{1});
    BytesOutput out2;
    cyrillic.write(out2);
    ASSERT_GE(out2.size(), 2u);
    // Byte 1 is the name length, and it counts the 10 UTF-8 bytes, not the 5 letters.
    EXPECT_EQ(out2.bytes()[1], 10);
    BytesInput back(out2.bytes());
    const auto again = RomChunk::read(back);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name, name);
    EXPECT_TRUE(back.atEnd());

    // An empty name and an empty payload are valid.
    BytesOutput out3;
    qub::rom::DataChunk("", Bytes{}).write(out3);
    // Kind 5, a name length of 0, and a payload length of 0 in four bytes.
    EXPECT_EQ(out3.bytes(), (Bytes{5, 0, 0, 0, 0, 0}));
}

TEST(RomChunkTest, WriteRefusesWhatWouldCorruptAnImage) {
    struct Case {
        const char* what;
        int type;
        std::string name;
    };
    // Kinds outside 1 to 6 and names longer than 255 bytes are refused. 261 is 256 + 5, so a
    // one-byte kind would come out as 5, and 130 two-byte letters make 260 bytes.
    const Case cases[] = {
        {"kind 0", 0, "x"},
        {"kind 7", 7, "x"},
        {"kind -1", -1, "x"},
        {"kind 261 (would write as 5)", 261, "x"},
        {"name of 256 bytes", 5, std::string(256, 'n')},
        {"name of 130 two-byte letters", 1,
         [] {
             std::string s;
             for (int i = 0; i < 130; ++i) s += "\xD0\xB0";
             return s;
         }()},
    };
    for (const auto& c : cases) {
        const RomChunk chunk(c.type, c.name, Bytes{1, 2});
        BytesOutput out;
        EXPECT_THROW(chunk.write(out), qub::Error) << c.what;
        // The refusal has to come before any byte is written, or a partial frame would be left in
        // the output.
        EXPECT_EQ(out.size(), 0u) << c.what << ": nothing may be written";
    }
    // 255 bytes is the longest name that fits.
    BytesOutput out;
    RomChunk(5, std::string(255, 'n'), Bytes{}).write(out);
    // The total is one kind byte, one length byte, the 255-byte name and a 4-byte payload length,
    // with no payload bytes.
    EXPECT_EQ(out.size(), 2u + 255u + 4u);
}

// Kind 5 is the raw data chunk. getBytes hands out the chunk's own buffer rather than a copy, so
// writing through it changes chunk->data.
TEST(RomChunkTest, DataChunkSharesItsPayload) {
    const auto chunk = qub::rom::DataChunk::fromBytes(Bytes{1, 2, 3}, "raw");
    EXPECT_EQ(chunk->name, "raw");
    EXPECT_EQ(chunk->chunkType, 5);
    const auto a = chunk->getBytes();
    const auto b = chunk->getBytes();
    EXPECT_EQ(a.get(), b.get());
    (*a)[0] = 42;
    EXPECT_EQ((*chunk->data)[0], 42);
}

} // namespace
