// The mix: resampling, channel layout, clamping, and completion that is delivered once and never after a stop.
#include "stage/SoundMixer.hpp"

#include "stage/Sound.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace stage {
namespace {

// Each int16 is written low byte first. For stereo the samples are interleaved left, right, so the
// frame count is half the sample count.
std::shared_ptr<Sound> makeSound(const std::vector<std::int16_t>& samples, bool stereo, double rate) {
    std::vector<std::uint8_t> bytes;
    for (std::int16_t s : samples) {
        bytes.push_back(static_cast<std::uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
    }
    auto sound = std::make_shared<Sound>();
    sound->loadPCMFromByteArray(bytes, static_cast<std::uint32_t>(samples.size() / (stereo ? 2 : 1)), "short", stereo,
                                rate);
    return sound;
}

std::shared_ptr<SoundChannel> channelOf(const std::shared_ptr<Sound>& s, double startFrame = 0) {
    // The channel plays at the sound's own rate, so that no resampling happens when the mix rate
    // is equal.
    return std::make_shared<SoundChannel>(s, s->rate(), startFrame);
}

TEST(SoundTest, LoadsLittleEndianShortsAndRefusesBadInput) {
    auto s = makeSound({16383, -32767, 1}, false, 8000);
    EXPECT_EQ(s->frames(), 3u);
    EXPECT_EQ(s->channels(), 1);
    EXPECT_EQ(std::vector<std::int16_t>(s->samples().begin(), s->samples().end()),
              (std::vector<std::int16_t>{16383, -32767, 1}));
    // length is in milliseconds: 3 frames at 8000 Hz is 0.375.
    EXPECT_DOUBLE_EQ(s->length(), 3 * 1000.0 / 8000);

    Sound t;
    const std::vector<std::uint8_t> four(4, 0);
    struct Case {
        std::uint32_t frames;
        const char* format;
        bool stereo;
        double rate;
        const char* message;
    } cases[] = {
        {3, "short", false, 44100, "Unexpected end of data"},
        {2, "short", true, 44100, "Unexpected end of data"},
        {1, "float", false, 44100, "Unsupported PCM format: float"},
        {1, "short", false, 0, "Invalid sample rate: 0"},
        {1, "short", false, -8000, "Invalid sample rate: -8000"},
        {1, "short", false, NAN, "Invalid sample rate: nan"},
    };
    // Four bytes hold two shorts, yet 3 mono frames need 6 bytes and 2 stereo frames need 8. A
    // zero, negative or NaN rate is refused with the value in the message.
    for (const auto& c : cases) {
        EXPECT_EQ(qubtest::errorOf([&] { t.loadPCMFromByteArray(four, c.frames, c.format, c.stereo, c.rate); }),
                  c.message);
    }
}

TEST(SoundMixerTest, MonoGoesToBothSidesAndStereoStaysApart) {
    SoundMixer mixer;
    mixer.add(channelOf(makeSound({1000, 2000, 3000}, false, 48000)));
    mixer.add(channelOf(makeSound({10, -10, 20, -20}, true, 48000)));
    std::vector<std::int16_t> out(8, 99);
    // out holds 4 interleaved stereo frames. A mono sample goes to both sides, and stereo adds per
    // side: 1000+10 and 1000-10. The third frame is mono only. The 99s in the fourth frame become
    // 0, so mix overwrites its buffer rather than adding to it.
    mixer.mix(out, 48000);
    EXPECT_EQ(out, (std::vector<std::int16_t>{1010, 990, 2020, 1980, 3000, 3000, 0, 0}));
}

TEST(SoundMixerTest, ResamplesLinearlyToTheOutputRate) {
    SoundMixer mixer;
    auto ch = channelOf(makeSound({0, 1000, 2000}, false, 24000));
    mixer.add(ch);
    std::vector<std::int16_t> out(8);
    // At 24000 into 48000 each output frame advances half a source frame. Four output frames reach
    // source position 2, i.e. 2*1000/24000 ms. The last sample is not passed yet, so the channel
    // is still PLAYING.
    mixer.mix(out, 48000);
    // Each source frame spans two output frames, the second halfway to the next source frame.
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, 0, 500, 500, 1000, 1000, 1500, 1500}));
    EXPECT_DOUBLE_EQ(ch->position(), 2 * 1000.0 / 24000);
    EXPECT_EQ(ch->state(), SoundChannel::State::PLAYING);
}

TEST(SoundMixerTest, SumIsClampedTo16Bits) {
    SoundMixer mixer;
    for (int i = 0; i < 3; ++i) mixer.add(channelOf(makeSound({30000, -30000}, false, 48000)));
    std::vector<std::int16_t> out(4);
    // Three channels of 30000 sum to 90000, which is clamped to 32767. -90000 is clamped to
    // -32768, and each value appears on both sides.
    mixer.mix(out, 48000);
    EXPECT_EQ(out, (std::vector<std::int16_t>{32767, 32767, -32768, -32768}));
}

TEST(SoundMixerTest, CompletionIsDeliveredOnceAndNotAfterStop) {
    SoundMixer mixer;
    auto a = channelOf(makeSound({1, 2}, false, 1000));
    auto b = channelOf(makeSound({1, 2}, false, 1000));
    auto c = channelOf(makeSound({1, 2, 3, 4}, false, 1000));
    int doneA = 0;
    int doneB = 0;
    // a's handler stops b, whose completion was found in the same mix but is not delivered yet.
    a->addEventListener(Event::SOUND_COMPLETE, [&](const Event&) {
        ++doneA;
        b->stop();
    });
    b->addEventListener(Event::SOUND_COMPLETE, [&](const Event&) { ++doneB; });
    mixer.add(a);
    mixer.add(b);
    mixer.add(c);
    // At 1000 Hz, advancing 2 frames ends a and b (2 frames each) but leaves c (4 frames) running.
    mixer.advance(2, 1000);
    mixer.deliverCompletions();
    // The second call delivers nothing new. b's pending completion is dropped because a's handler
    // stopped b before b's turn.
    mixer.deliverCompletions();
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 0);
    // Two frames at 1000 Hz is 2.0 ms. Only c stays in the mixer.
    EXPECT_DOUBLE_EQ(a->position(), 2.0);
    EXPECT_EQ(mixer.size(), 1u);
    c->stop();
    // A stopped channel is removed by the next advance and delivery without moving or completing.
    mixer.advance(10, 1000);
    mixer.deliverCompletions();
    EXPECT_EQ(mixer.size(), 0u);
    EXPECT_DOUBLE_EQ(c->position(), 2.0) << "a stopped channel does not move";
}

} // namespace
} // namespace stage
