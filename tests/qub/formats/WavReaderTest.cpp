// The WAV reader against real files of several writers and against inputs that once broke
// readers, plus the chunk walking rules on small files built here.
#include "qub/formats/WavReader.hpp"

#include "qub/Error.hpp"
#include "qub/formats/Files.hpp"
#include "qub/formats/WavFixture.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using qub::formats::WavData;
using qub::formats::WavReader;
using qub::testing::WavFixture;

namespace {

const std::string HOUND = std::string(QUB_TESTDATA_DIR) + "/wav/hound/";

std::string errorOf(std::span<const std::uint8_t> bytes) {
    return qubtest::errorOf([&] { (void)WavReader::read(bytes); });
}

} // namespace

TEST(WavReader, RealFilesGiveTheFieldsTheirNamesState) {
    struct Case {
        const char* file;
        int format, channels, rate, bits, bytesPerSample;
        std::size_t dataBytes;
    };
    const Case cases[] = {
        {"pcmwaveformat-8bit-44100Hz-mono.wav", 1, 1, 44100, 8, 1, 4},
        {"pcmwaveformat-16bit-44100Hz-mono.wav", 1, 1, 44100, 16, 2, 8},
        {"pcmwaveformat-16bit-44100Hz-mono-extra.wav", 1, 1, 44100, 16, 2, 8}, // LIST chunk before data
        {"pcmwaveformat-24bit-4byte-48kHz-stereo.wav", 1, 2, 48000, 24, 4, 16},
        {"waveformatex-8bit-11025Hz-mono.wav", 1, 1, 11025, 8, 1, 4},
        {"waveformatex-16bit-44100Hz-mono.wav", 1, 1, 44100, 16, 2, 8},
        {"waveformatex-16bit-44100Hz-mono-extra.wav", 1, 1, 44100, 16, 2, 8},
        {"waveformatex-16bit-44100Hz-stereo.wav", 1, 2, 44100, 16, 2, 16},
        {"waveformatex-ieeefloat-44100Hz-mono.wav", 3, 1, 44100, 32, 4, 16},
        {"waveformatextensible-24bit-192kHz-mono.wav", 1, 1, 192000, 24, 3, 12},
        // The extensible header states a 32-bit container (24 valid bits): samples are 32 bits wide.
        {"waveformatextensible-24bit-4byte-48kHz-stereo.wav", 1, 2, 48000, 32, 4, 16},
        {"waveformatextensible-32bit-48kHz-stereo.wav", 1, 2, 48000, 32, 4, 16},
        {"waveformatextensible-ieeefloat-44100Hz-mono.wav", 3, 1, 44100, 32, 4, 16}, // fact chunk skipped
        {"nonstandard-01.wav", 1, 2, 48000, 24, 3, 6},                               // JUNK and bext before fmt
        {"nonstandard-02.wav", 1, 2, 48000, 32, 4, 16},
        {"pop.wav", 1, 1, 44100, 16, 2, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<std::uint8_t> bytes = qub::formats::readFile(HOUND + c.file);
        const WavData wav = WavReader::read(bytes);
        EXPECT_EQ(wav.format, c.format);
        EXPECT_EQ(wav.channels, c.channels);
        EXPECT_EQ(wav.samplingRate, c.rate);
        EXPECT_EQ(wav.bitsPerSample, c.bits);
        EXPECT_EQ(wav.bytesPerSample, c.bytesPerSample);
        EXPECT_EQ(wav.data.size(), c.dataBytes);
    }
}

TEST(WavReader, InputsThatBrokeReadersAreRefused) {
    std::size_t count = 0;
    for (const auto& e : std::filesystem::directory_iterator(HOUND + "fuzz")) {
        SCOPED_TRACE(e.path().string());
        const std::vector<std::uint8_t> bytes = qub::formats::readFile(e.path().string());
        const std::string error = errorOf(bytes);
        if (!error.empty()) {
            ++count;
            continue;
        }
        // Accepted: then the data view must lie inside the file.
        const WavData wav = WavReader::read(bytes);
        EXPECT_GE(wav.data.data(), bytes.data());
        EXPECT_LE(wav.data.data() + wav.data.size(), bytes.data() + bytes.size());
    }
    EXPECT_GT(count, 0u);
}

// A sample's container comes from the block alignment whenever that is the only place it is
// told, and an alignment that cannot hold the samples is refused rather than misread.
TEST(WavReader, ContainerSizeFromTheBlockAlignment) {
    struct Case {
        int channels, bits, blockAlign;
        int bytesPerSample; // 0: refused with `error`
        const char* error;
    };
    const Case cases[] = {
        {1, 16, 2, 2, ""},
        {2, 16, 4, 2, ""},
        {2, 24, 8, 4, ""}, // 24 bits in 4-byte containers
        {2, 16, 5, 2, ""}, // an odd alignment does not widen whole-byte samples
        {1, 12, 2, 2, ""}, // depths between whole bytes sit in the container the alignment names
        {2, 20, 6, 3, ""},
        {1, 5, 1, 1, ""},
        {1, 36, 5, 5, ""},
        {3, 12, 12, 4, ""}, // 12 bits in 4-byte containers
        {1, 12, 1, 0, "Invalid WAV file: block alignment 1 cannot hold 1 samples of 12 bits"},
        {2, 16, 2, 0, "Invalid WAV file: block alignment 2 cannot hold 2 samples of 16 bits"},
        {1, 16, 0, 0, "Invalid WAV file: block alignment 0 cannot hold 1 samples of 16 bits"},
        {1, 5, 0, 0, "Invalid WAV file: block alignment 0 cannot hold 1 samples of 5 bits"},
        {2, 12, 5, 0, "Invalid WAV file: block alignment 5 does not split over 2 channels"},
        {0, 16, 2, 0, "Invalid WAV file: no channels"},
        {1, 0, 2, 0, "Invalid WAV file: 0 bits per sample"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " x " + std::to_string(c.bits) + " bits, alignment " +
                     std::to_string(c.blockAlign));
        WavFixture f;
        f.channels = c.channels;
        f.bits = c.bits;
        f.blockAlign = c.blockAlign;
        f.data = {1, 2, 3, 4, 5, 6};
        const auto bytes = f.bytes();
        EXPECT_EQ(errorOf(bytes), c.error);
        if (c.bytesPerSample != 0) {
            EXPECT_EQ(WavReader::read(bytes).bytesPerSample, c.bytesPerSample);
        }
    }
}

TEST(WavReader, ChunkWalkAndMessages) {
    WavFixture ok;
    ok.data = {1, 2, 3, 4};

    WavFixture junk = ok;
    junk.before = {{"JUNK", {1, 2, 3}}, {"bext", std::vector<std::uint8_t>(10, 7)}};
    junk.between = {{"LIST", {9}}, {"cue ", {0, 0, 0, 0}}};
    const auto junkBytes = junk.bytes();
    const WavData wav = WavReader::read(junkBytes);
    EXPECT_EQ(std::vector<std::uint8_t>(wav.data.begin(), wav.data.end()), ok.data);

    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    std::vector<std::uint8_t> riff = ok.bytes();
    riff[0] = 'X';
    std::vector<std::uint8_t> wave = ok.bytes();
    wave[8] = 'X';
    WavFixture adpcm = ok;
    adpcm.format = 2;
    WavFixture cut = ok;
    cut.dataSize = 100;
    std::vector<std::uint8_t> noData = ok.bytes();
    noData.resize(noData.size() - 12); // drop "data", its size and the samples
    std::vector<std::uint8_t> dataFirst{'R', 'I', 'F', 'F', 12,  0,   0, 0, 'W', 'A',
                                        'V', 'E', 'd', 'a', 't', 'a', 0, 0, 0,   0};
    const Case cases[] = {
        {{}, "RIFF header expected"},
        {riff, "RIFF header expected"},
        {wave, "WAVE signature not found"},
        {adpcm.bytes(), "only PCM (uncompressed) WAV files are supported"},
        {noData, "expected data subchunk"},
        {dataFirst, "expected fmt subchunk"},
        {cut.bytes(), "Unexpected end of data"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.bytes), c.error);
}
