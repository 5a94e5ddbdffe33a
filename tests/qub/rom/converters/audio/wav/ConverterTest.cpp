// The sound converter: WAV integer PCM re-encoded as the ROM's sound payload, and every field
// too narrow for its value refused rather than wrapped.
#include "qub/rom/converters/audio/wav/Converter.hpp"

#include "qub/Error.hpp"
#include "qub/Palette.hpp"
#include "qub/formats/Files.hpp"
#include "qub/formats/PngFixture.hpp"
#include "qub/formats/WavFixture.hpp"
#include "qub/rom/AudioSampleChunk.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <fstream>

using qub::rom::AudioSampleChunk;
using qub::testing::WavFixture;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Directory of real WAV files from the test data.
const std::string HOUND = std::string(QUB_TESTDATA_DIR) + "/wav/hound/";

std::string errorOf(const Bytes& wav) {
    return qubtest::errorOf([&] { (void)AudioSampleChunk::fromWav(wav, "s"); });
}

} // namespace

// The payload is: byte 0 the channel count; bytes 1 to 3 the rate, little-endian (44100 = 0x00AC44
// gives 0x44 0xAC 0x00); byte 4 the bits per sample; bytes 5 to 7 the sample byte count,
// little-endian; then the samples.
TEST(AudioSampleChunkFromWav, PayloadLayout) {
    struct Case {
        const char* what;
        WavFixture wav;
        Bytes payload;
    };
    WavFixture u8;
    u8.bits = 8;
    // Unsigned 8-bit samples are shifted by 128 into signed bytes: 0 gives 0x80, 128 gives 0x00
    // and 255 gives 0x7F.
    u8.data = {0, 128, 255};
    WavFixture stereo;
    stereo.channels = 2;
    stereo.data = {1, 2, 3, 4, 5, 6, 7, 8};
    WavFixture partial = stereo;
    // A 16-bit stereo frame is 4 bytes, so the 2 trailing bytes are dropped and the count byte
    // reads 4.
    partial.data = {1, 2, 3, 4, 5, 6}; // one whole frame and half a frame
    WavFixture s24;
    s24.bits = 24;
    // 48000 = 0x00BB80, written as 0x80 0xBB 0x00.
    s24.rate = 48000;
    s24.data = {1, 2, 3, 4, 5, 6};
    WavFixture padded24 = s24; // 24-bit samples in 4-byte containers keep their low three bytes
    padded24.blockAlign = 4;
    // Each 4-byte container keeps its first three bytes (A0 FF FF and 0C 5A 00), so the sample
    // byte count is 6, not 8.
    padded24.data = {0xA0, 0xFF, 0xFF, 0x00, 0x0C, 0x5A, 0x00, 0x00};
    const Case cases[] = {
        {"8-bit made signed", u8, {1, 0x44, 0xAC, 0, 8, 3, 0, 0, 0x80, 0x00, 0x7F}},
        {"16-bit stereo unchanged", stereo, {2, 0x44, 0xAC, 0, 16, 8, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"incomplete frame dropped", partial, {2, 0x44, 0xAC, 0, 16, 4, 0, 0, 1, 2, 3, 4}},
        {"24-bit", s24, {1, 0x80, 0xBB, 0, 24, 6, 0, 0, 1, 2, 3, 4, 5, 6}},
        {"24-bit in 4-byte containers", padded24, {1, 0x80, 0xBB, 0, 24, 6, 0, 0, 0xA0, 0xFF, 0xFF, 0x0C, 0x5A, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto chunk = AudioSampleChunk::fromWav(c.wav.bytes(), "snd");
        // Type 6 is the sound chunk type.
        EXPECT_EQ(chunk->chunkType, 6);
        EXPECT_EQ(chunk->name, "snd");
        EXPECT_EQ(*chunk->data, c.payload);
    }
}

TEST(AudioSampleChunkFromWav, RefusesWhatThePayloadCannotHold) {
    struct Case {
        const char* what;
        WavFixture wav;
        const char* error;
    };
    // Depths between whole bytes read correctly but the payload has no room for them.
    WavFixture b12;
    // Only bit depths of whole bytes are accepted: 8, 16 and 24 here, and 32 in the real-file
    // test. 12, 20 and 5 are refused by name.
    b12.bits = 12;
    b12.data = {0x10, 0x32, 0x50, 0x76};
    WavFixture b20 = b12;
    b20.bits = 20;
    b20.channels = 2;
    b20.data = Bytes(12, 0);
    WavFixture b5 = b12;
    b5.bits = 5;
    WavFixture narrow; // an alignment too small for the samples fails in the reader
    // With the default depth of 16, one mono sample needs 2 bytes, so an alignment of 1 is
    // refused.
    narrow.blockAlign = 1;
    narrow.data = {1, 2};
    WavFixture flt;
    flt.format = 3;
    flt.bits = 32;
    flt.data = {0, 0, 0x80, 0x3F};
    WavFixture none;
    none.channels = 0;
    none.data = {1, 2};
    WavFixture many;
    // 256 does not fit the one-byte channel count.
    many.channels = 256;
    many.bits = 8;
    many.data = Bytes(256, 1);
    WavFixture fast;
    // 2^24 does not fit the three-byte rate field.
    fast.rate = 1u << 24;
    WavFixture longest;
    longest.bits = 8;
    // 2^24 - 1 bytes of 8-bit mono is the largest count that fits the three-byte length field. One
    // more byte is refused.
    longest.data = Bytes((1u << 24) - 1, 128);
    WavFixture tooLong = longest;
    tooLong.data.push_back(128);
    const Case cases[] = {
        {"12 bits", b12, "Unsupported bits per sample: 12"},
        {"20 bits", b20, "Unsupported bits per sample: 20"},
        {"5 bits", b5, "Unsupported bits per sample: 5"},
        {"alignment 1 for 16 bits", narrow, "Invalid WAV file: block alignment 1 cannot hold 1 samples of 16 bits"},
        {"float", flt, "Floating-point WAV files are not supported (only integer PCM)"},
        {"no channels", none, "Invalid WAV file: no channels"},
        {"256 channels", many, "Value out of range"},
        {"rate of 2^24", fast, "Value out of range"},
        {"2^24 - 1 sample bytes", longest, ""},
        {"2^24 sample bytes", tooLong, "Value out of range"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.wav.bytes()), c.error) << c.what;
}

// Real files must give back their channel count, rate, depth and sample byte count from the
// payload header, with the payload exactly 8 bytes plus the samples.
TEST(AudioSampleChunkFromWav, RealFilesConvertOrAreRefused) {
    struct Case {
        const char* file;
        int channels, rate, bits, sampleBytes; // channels 0: refused as floating point
    };
    const Case cases[] = {
        {"pcmwaveformat-8bit-44100Hz-mono.wav", 1, 44100, 8, 4},
        {"pcmwaveformat-16bit-44100Hz-mono.wav", 1, 44100, 16, 8},
        {"pcmwaveformat-24bit-4byte-48kHz-stereo.wav", 2, 48000, 24, 12},
        {"waveformatex-16bit-44100Hz-stereo.wav", 2, 44100, 16, 16},
        {"waveformatextensible-24bit-192kHz-mono.wav", 1, 192000, 24, 12},
        {"waveformatextensible-32bit-48kHz-stereo.wav", 2, 48000, 32, 16},
        {"waveformatex-ieeefloat-44100Hz-mono.wav", 0, 0, 0, 0},
        {"waveformatextensible-ieeefloat-44100Hz-mono.wav", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Bytes bytes = qub::formats::readFile(HOUND + c.file);
        // A channel count of 0 marks the floating-point files, which must be refused.
        if (c.channels == 0) {
            EXPECT_EQ(errorOf(bytes), "Floating-point WAV files are not supported (only integer PCM)");
            continue;
        }
        const auto chunk = AudioSampleChunk::fromWav(bytes, "s");
        const Bytes& p = *chunk->data;
        ASSERT_GE(p.size(), 8u);
        EXPECT_EQ(p[0], c.channels);
        // The rate is rebuilt from its three little-endian bytes.
        EXPECT_EQ(p[1] | p[2] << 8 | p[3] << 16, c.rate);
        EXPECT_EQ(p[4], c.bits);
        EXPECT_EQ(p[5] | p[6] << 8 | p[7] << 16, c.sampleBytes);
        EXPECT_EQ(p.size(), 8u + c.sampleBytes);
    }
    // The 24-bit samples in 4-byte containers: -96, 23052, 8388607, -8360672.
    const Bytes p =
        *AudioSampleChunk::fromWav(qub::formats::readFile(HOUND + "pcmwaveformat-24bit-4byte-48kHz-stereo.wav"), "s")
             ->data;
    // Each sample is written as three little-endian bytes. For example, -96 = 0xFFFFA0 gives A0 FF
    // FF, and 23052 = 0x5A0C gives 0C 5A 00.
    EXPECT_EQ(Bytes(p.begin() + 8, p.end()),
              (Bytes{0xA0, 0xFF, 0xFF, 0x0C, 0x5A, 0x00, 0xFF, 0xFF, 0x7F, 0x20, 0x6D, 0x80}));
}

// The WAV converter has one chunk slot, null until a file converts. A converted chunk is named by
// chunkName of the path, and later failures throw without replacing it.
TEST(WavConverter, NamesTheChunkAndKeepsItOnFailure) {
    qub::rom::converters::audio::wav::Converter converter;
    const qub::Palette palette;
    ASSERT_EQ(converter.getChunks().size(), 1u);
    EXPECT_EQ(converter.getChunks()[0], nullptr);

    qub::testing::TempDir dir("wavconv");
    WavFixture wav;
    wav.data = {1, 2};
    {
        std::ofstream(dir.file("laser.shot.wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.bytes().data()), static_cast<std::streamsize>(wav.bytes().size()));
        // Four bytes that are not a WAV file the reader accepts.
        std::ofstream(dir.file("bad.wav"), std::ios::binary) << "RIFX";
    }
    const auto chunks = converter.process(dir.file("laser.shot.wav"), palette).getChunks();
    ASSERT_EQ(chunks.size(), 1u);
    ASSERT_NE(chunks[0], nullptr);
    EXPECT_EQ(chunks[0]->name, "laser.shot");
    EXPECT_EQ(chunks[0]->chunkType, 6);

    EXPECT_THROW(converter.process(dir.file("bad.wav"), palette), qub::Error);
    EXPECT_THROW(converter.process(dir.file("missing.wav"), palette), qub::Error);
    // The failed and missing files left the earlier chunk in its slot.
    EXPECT_EQ(converter.getChunks()[0], chunks[0]);
}
