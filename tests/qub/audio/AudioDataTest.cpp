// Decoded PCM: sample addressing, the float scale of each width, streams and refused formats.
#include "qub/audio/AudioData.hpp"

#include "qub/Error.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using qub::audio::AudioData;

// Samples are signed, the 8-bit ones too, and wider ones are little-endian. The float is the
// integer over 2 to the power bps minus 1, so 0x7F in 8 bits is 127/128 = 0.9921875 and 0x80 is
// -1.0. Exact comparison works because every divisor is a power of two.
TEST(AudioDataTest, SamplesOfEveryWidthAsIntsAndExactFloats) {
    const struct {
        int bps;
        std::vector<std::uint8_t> bytes;
        std::vector<int> ints;
        std::vector<double> floats;
    } cases[] = {
        {8, {0x80, 0x7F, 0xFF, 0x00}, {-128, 127, -1, 0}, {-1.0, 0.9921875, -0.0078125, 0.0}},
        {16, {0x00, 0x80, 0xFF, 0x7F}, {-32768, 32767}, {-1.0, 32767.0 / 32768.0}},
        {16, {0xFF, 0xFF, 0x01, 0x00}, {-1, 1}, {-1.0 / 32768.0, 1.0 / 32768.0}},
        {24, {0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F}, {-8388608, 8388607}, {-1.0, 8388607.0 / 8388608.0}},
        {32, {0x00, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00}, {INT32_MIN, 1}, {-1.0, 1.0 / 2147483648.0}},
    };
    for (const auto& c : cases) {
        // With one channel, frame f is simply sample f, and the rate plays no part.
        const AudioData data(1, 22050, c.bps, c.bytes);
        ASSERT_EQ(data.length, static_cast<int>(c.ints.size())) << c.bps;
        for (int f = 0; f < data.length; ++f) {
            EXPECT_EQ(data.getSampleInt(0, f), c.ints[f]) << c.bps << " bits, frame " << f;
            EXPECT_EQ(data.getSampleFloat(0, f), c.floats[f]) << c.bps << " bits, frame " << f;
        }
    }
}

// length is the byte count over channels times whole bytes per sample, rounded down: 7 bytes of
// 16-bit stereo make one 4-byte frame, and 11 bytes of 24-bit stereo make one 6-byte frame.
TEST(AudioDataTest, LengthCountsWholeFramesOnly) {
    const struct {
        int channels, bps;
        std::size_t bytes;
        int length;
    } cases[] = {
        {1, 16, 5, 2},
        {2, 16, 8, 2},
        {2, 16, 7, 1},
        {1, 8, 3, 3},
        {2, 24, 11, 1},
        {1, 32, 3, 0},
        {1, 16, 0, 0},
        // A width that is no multiple of 8 reads nothing but still counts frames of its whole bytes.
        {1, 12, 4, 4},
    };
    for (const auto& c : cases) {
        const AudioData data(c.channels, 44100, c.bps, std::vector<std::uint8_t>(c.bytes, 1));
        EXPECT_EQ(data.length, c.length) << c.channels << "ch " << c.bps << "bit " << c.bytes << " bytes";
    }
    // A 12-bit sample reads as 0.0 even at a counted frame.
    EXPECT_EQ(AudioData(1, 44100, 12, std::vector<std::uint8_t>{1, 2}).getSampleFloat(0, 1), 0.0);
}

TEST(AudioDataTest, StereoStreamYieldsWholeFramesInOrder) {
    // L0 = 1, R0 = -1, L1 = 16384, R1 = -32768
    const AudioData data(2, 8000, 16, std::vector<std::uint8_t>{0x01, 0x00, 0xFF, 0xFF, 0x00, 0x40, 0x00, 0x80});
    // The stream reports the format and frame count, and each next() pairs a frame index with one
    // float per channel; 0x4000 is 16384, which reads as 0.5.
    auto stream = data.iterator();
    EXPECT_EQ(stream.numChannels(), 2);
    EXPECT_EQ(stream.sampleRate(), 8000);
    EXPECT_EQ(stream.numSamples(), 2);
    ASSERT_TRUE(stream.hasNext());
    auto a = stream.next();
    EXPECT_EQ(a.key, 0);
    EXPECT_EQ(a.value, (std::vector<double>{1.0 / 32768.0, -1.0 / 32768.0}));
    ASSERT_TRUE(stream.hasNext());
    auto b = stream.next();
    EXPECT_EQ(b.key, 1);
    EXPECT_EQ(b.value, (std::vector<double>{0.5, -1.0}));
    EXPECT_FALSE(stream.hasNext());
}

TEST(AudioDataTest, StreamsOfOneDataAreIndependentAndOutliveIt) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 10; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 20));
    auto data = std::make_unique<AudioData>(1, 100, 8, bytes);
    auto first = data->iterator();
    auto second = data->iterator();
    auto third = data->iterator();
    // The data is freed before any read, yet all three streams still yield every frame.
    data.reset();
    std::vector<double> alternate, sequential;
    while (first.hasNext()) {
        alternate.push_back(first.next().value[0]);
        // second is read without hasNext, which is sound only because it advances in step with
        // first.
        alternate.push_back(second.next().value[0]);
    }
    while (third.hasNext()) sequential.push_back(third.next().value[0]);
    ASSERT_EQ(sequential.size(), 10u);
    ASSERT_EQ(alternate.size(), 20u);
    for (std::size_t i = 0; i < sequential.size(); ++i) {
        // Each byte is read as signed: i = 7 gives 140, which is -116, so -0.90625.
        EXPECT_EQ(sequential[i], static_cast<std::int8_t>(i * 20) / 128.0);
        EXPECT_EQ(alternate[2 * i], sequential[i]);
        EXPECT_EQ(alternate[2 * i + 1], sequential[i]);
    }
}

TEST(AudioDataTest, RefusesFormatsWithoutWholeSamplesAndReadsOutsideTheData) {
    // Zero or negative channel counts and widths of 0, 4 or -8 bits are refused at construction,
    // while the 12 bits used earlier are accepted.
    const struct { int channels, bps; } bad[] = {{0, 16}, {-1, 16}, {1, 0}, {1, 4}, {1, -8}};
    for (const auto& c : bad) {
        const std::string error =
            qubtest::errorOf([&] { AudioData(c.channels, 44100, c.bps, std::vector<std::uint8_t>(8)); });
        EXPECT_NE(error.find("Invalid audio data"), std::string::npos) << c.channels << " " << c.bps << ": " << error;
    }
    // Three 16-bit bytes hold one frame, so frame 1 lies outside, as do a huge frame and channel
    // -1.
    const AudioData data(1, 44100, 16, std::vector<std::uint8_t>{1, 2, 3});
    EXPECT_THROW((void)data.getSampleInt(0, 1), qub::Error);
    EXPECT_THROW((void)data.getSampleInt(0, 1000000), qub::Error);
    EXPECT_THROW((void)data.getSampleInt(-1, 0), qub::Error);
}
