// The audio back end on a headless application: 16-bit conversion, positions across pause and loop, completion,
// and the channel that is stopped from outside.
#include "qub/audio/AudioMixerBase.hpp"
#include "qub/platforms/memory/MemoryAudioBuffer.hpp"
#include "qub/platforms/openfl/AudioBuffer.hpp"
#include "qub/platforms/openfl/AudioChannel.hpp"
#include "qub/platforms/openfl/AudioMixer.hpp"

#include "OpenFLFixture.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace qub::platforms::openfl {
namespace {

// This stream plays a fixed list of frames. Its declared count can differ from the list's length,
// so the tests can check how far AudioBuffer trusts numSamples.
class ListStream : public audio::IAudioStream {
  public:
    ListStream(int channels, int rate, std::vector<std::vector<double>> frames, std::optional<int> declared = {})
        : _channels(channels), _rate(rate), _declared(declared.value_or(int(frames.size()))),
          _frames(std::move(frames)) {}
    [[nodiscard]] int numChannels() const override { return _channels; }
    [[nodiscard]] int sampleRate() const override { return _rate; }
    [[nodiscard]] int numSamples() const override { return _declared; }
    [[nodiscard]] bool hasNext() const override { return _pos < _frames.size(); }
    audio::AudioStreamItem next() override {
        // The item's index is its position in the list.
        audio::AudioStreamItem item{int(_pos), _frames[_pos]};
        ++_pos;
        return item;
    }

  private:
    int _channels;
    int _rate;
    int _declared;
    std::vector<std::vector<double>> _frames;
    std::size_t _pos = 0;
};

std::vector<std::int16_t> samplesOf(const AudioBuffer& b) {
    // Stereo samples come out interleaved, left then right for each frame.
    return {b.sound->samples().begin(), b.sound->samples().end()};
}

// A mono buffer of `ms` milliseconds at 1000 frames per second.
std::shared_ptr<AudioBuffer> buffer(int ms) {
    // At 1000 frames per second, ms is also the frame count; every frame holds 0.25.
    ListStream s(1, 1000, std::vector<std::vector<double>>(std::size_t(ms), {0.25}));
    return std::make_shared<AudioBuffer>(s);
}

TEST(OpenFLAudioBufferTest, SixteenBitConversion) {
    const std::pair<double, std::int16_t> table[] = {
        {0.5, 16383},        {-1.0, -32767}, {32767.0 / 32768, 32766}, {0.0, 0}, {-0.00001, 0},
        {1.0, 32767},        {1.5, 32767},   {-7.0, -32767},           {NAN, 0}, {INFINITY, 32767},
        {-INFINITY, -32767},
    };
    // toShort scales by 32767, truncates toward zero and clamps to ±32767. So 0.5 → 16383.5 →
    // 16383, −0.00001 → 0, 1.5 → 32767, NaN → 0, and the infinities clamp.
    for (const auto& [v, s] : table) EXPECT_EQ(AudioBuffer::toShort(v), s) << v;

    ListStream mono(1, 22050, {{0.5}, {-1.0}});
    AudioBuffer m(mono);
    EXPECT_EQ(samplesOf(m), (std::vector<std::int16_t>{16383, -32767}));
    EXPECT_EQ(m.sound->channels(), 1);
    EXPECT_EQ(m.sound->frames(), 2u);
    EXPECT_DOUBLE_EQ(m.sound->rate(), 22050);
    EXPECT_EQ(m.numChannel(), 1);
    EXPECT_EQ(m.numSamples(), 2);
    EXPECT_EQ(m.sampleRate(), 22050);

    ListStream stereo(2, 44100, {{0.5, -0.5}, {1.0, 2.0}, {0, -1}});
    AudioBuffer s(stereo);
    EXPECT_EQ(s.sound->channels(), 2);
    EXPECT_EQ(s.sound->frames(), 3u);
    // Frame {1.0, 2.0} clamps both values to 32767, and frame {0, −1} gives 0 then −32767.
    EXPECT_EQ(samplesOf(s), (std::vector<std::int16_t>{16383, -16383, 32767, 32767, 0, -32767}));
}

TEST(OpenFLAudioBufferTest, RefusesWhatItCannotPlay) {
    struct Case {
        int channels;
        int rate;
        int declared;
        const char* message;
    } cases[] = {
        {3, 44100, 1, "Only mono and stereo are supported"},
        {0, 44100, 1, "Only mono and stereo are supported"},
        {1, 0, 1, "Invalid sample rate: 0"},
        {2, -44100, 1, "Invalid sample rate: -44100"},
        {1, 44100, -1000000000, "Invalid sample count: -1000000000"},
    };
    for (const auto& c : cases) {
        // Every stream has one three-value frame. The channel, rate and count checks must fail
        // with these messages before that frame matters.
        ListStream s(c.channels, c.rate, {{0.1, 0.1, 0.1}}, c.declared);
        EXPECT_EQ(qubtest::errorOf([&] { AudioBuffer b(s); }), c.message);
    }
    // A stream longer than it declared cannot overrun its array.
    ListStream longer(1, 8000, {{0.5}, {0.5}, {0.5}}, 2);
    // The list has three frames but declares two, so the buffer holds two frames.
    EXPECT_EQ(AudioBuffer(longer).sound->frames(), 2u);
}

class OpenFLAudioChannelTest : public testing::Test {
  protected:
    openfltest::Headless h;
    AudioMixer mixer;
};

TEST_F(OpenFLAudioChannelTest, PauseAndResumeContinueFromThePausedPosition) {
    auto b = buffer(1000);
    auto ch = std::dynamic_pointer_cast<AudioChannel>(mixer.play(b));
    ASSERT_TRUE(ch);
    EXPECT_TRUE(ch->isPlaying());
    // Advancing the clock 250 ms and running one frame moves the sound to 250 ms.
    h.driver->advance(250);
    h.app->runFrame();
    mixer.pause();
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_DOUBLE_EQ(ch->position(), 250);
    ASSERT_EQ(mixer.pausedChannels().size(), 1u);
    // Five seconds pass while paused. The resumed sound must still start at 250, not 5250.
    h.driver->advance(5000);
    h.app->runFrame();
    mixer.resume();
    EXPECT_TRUE(ch->isPlaying());
    EXPECT_DOUBLE_EQ(ch->channel->position(), 250) << "the second run starts 250 ms into the sound";
    EXPECT_TRUE(mixer.pausedChannels().empty());
}

TEST_F(OpenFLAudioChannelTest, CompletionEndsOnceAndLoopsRestart) {
    auto once = mixer.play(buffer(100));
    auto looped = std::dynamic_pointer_cast<AudioChannel>(mixer.play(buffer(100), true));
    int endedOnce = 0;
    int endedLoop = 0;
    once->listen([&](audio::AudioEvent) { ++endedOnce; });
    looped->listen([&](audio::AudioEvent) { ++endedLoop; });
    // The 100 ms one-shot ends once. The looped channel restarts at each end without emitting, so
    // it is still playing and under 100 ms in.
    for (int i = 0; i < 30; ++i) h.app->stepFrames(1); // half a second: five runs of the loop
    EXPECT_EQ(endedOnce, 1);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(once->isEnded());
    EXPECT_EQ(endedLoop, 0);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_FALSE(looped->isEnded());
    EXPECT_LT(looped->channel->position(), 100);
    // Only the looped channel is left in playing; the finished one-shot has been removed.
    EXPECT_EQ(mixer.playing().size(), 1u);
    EXPECT_EQ(mixer.playing()[0], looped);
    // The loop's earlier runs are gone from the stage's mix.
    EXPECT_EQ(h.app->mixer().size(), 1u);
}

TEST_F(OpenFLAudioChannelTest, StopFromOutsideHaltsTheSoundAndEndsOnce) {
    auto ch = std::dynamic_pointer_cast<AudioChannel>(mixer.play(buffer(100)));
    int ended = 0;
    ch->listen([&](audio::AudioEvent) { ++ended; });
    h.app->stepFrames(1);
    ch->stop();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(ch->isEnded());
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_TRUE(mixer.playing().empty());
    EXPECT_EQ(ch->channel->state(), stage::SoundChannel::State::STOPPED);
    // The channel has already ended, so this stop must not emit again.
    ch->stop();
    EXPECT_EQ(ended, 1) << "a second stop emits nothing";
    // These frames pass the sound's 100 ms length. A stopped channel must not complete, and it
    // must leave the application mixer.
    for (int i = 0; i < 12; ++i) h.app->stepFrames(1);
    EXPECT_EQ(ended, 1) << "no completion after a stop";
    EXPECT_EQ(h.app->mixer().size(), 0u);
}

TEST_F(OpenFLAudioChannelTest, PausedChannelGetsNoCompletion) {
    auto ch = mixer.play(buffer(50));
    int ended = 0;
    ch->listen([&](audio::AudioEvent) { ++ended; });
    // The sound reaches its end in this mix; pausing before the frame's completions keeps it from ending.
    h.driver->advance(60);
    // Pausing before runFrame means the frame's completion step finds the channel paused.
    mixer.pause();
    h.app->runFrame();
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(ch->isPlaying());
}

TEST_F(OpenFLAudioChannelTest, PauseBeforeStartAndForeignBuffers) {
    // This channel is constructed directly and never played. Pausing it keeps it not playing at
    // position 0.
    AudioChannel fresh(buffer(10));
    fresh.pause();
    EXPECT_FALSE(fresh.isPlaying());
    EXPECT_DOUBLE_EQ(fresh.position(), 0);

    ListStream s(1, 8000, {{0.5}});
    auto foreign = std::make_shared<memory::MemoryAudioBuffer>(s);
    // A buffer from the memory back end is refused with this message, and nullptr throws Error.
    // Neither call leaves a channel playing.
    EXPECT_EQ(qubtest::errorOf([&] { (void)mixer.play(foreign); }), "Audio buffer was not made by the OpenFL platform");
    EXPECT_THROW((void)mixer.play(nullptr), Error);
    EXPECT_TRUE(mixer.playing().empty());
}

} // namespace
} // namespace qub::platforms::openfl
