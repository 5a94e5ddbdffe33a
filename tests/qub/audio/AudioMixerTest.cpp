// Mixers and channels: the playing list, pause and resume in pairs, looping, and the abstract bases.
#include "qub/audio/AudioMixerBase.hpp"

#include "qub/Error.hpp"
#include "qub/audio/AudioData.hpp"
#include "qub/platforms/memory/MemoryAudioBuffer.hpp"
#include "qub/platforms/memory/MemoryAudioMixer.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using qub::platforms::memory::MemoryAudioChannel;
using qub::platforms::memory::MemoryAudioMixer;

namespace {

// Three mono 8-bit samples; the AudioData is local, so the buffer is made from its stream alone.
std::shared_ptr<qub::audio::IAudioBuffer> someBuffer() {
    const qub::audio::AudioData data(1, 8000, 8, std::vector<std::uint8_t>{1, 2, 3});
    auto stream = data.iterator();
    return std::make_shared<qub::platforms::memory::MemoryAudioBuffer>(stream);
}

// The result is null when the channel is not a MemoryAudioChannel, which the first test asserts
// against.
std::shared_ptr<MemoryAudioChannel> asMemory(const std::shared_ptr<qub::audio::AudioChannel>& c) {
    return std::dynamic_pointer_cast<MemoryAudioChannel>(c);
}

} // namespace

TEST(AudioMixerTest, EndedChannelsLeavePlayingOnceAndArePassedOverByPause) {
    MemoryAudioMixer mixer;
    const auto buffer = someBuffer();
    auto a = asMemory(mixer.play(buffer));
    auto b = asMemory(mixer.play(buffer));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->starts, 1);
    EXPECT_TRUE(a->isPlaying());
    int ended = 0;
    a->listen([&](const qub::audio::AudioEvent& e) {
        EXPECT_EQ(e, qub::audio::AudioEvent::ENDED);
        ++ended;
    });
    // complete ends a non-looping channel: its listener hears ENDED once and the channel leaves
    // playing, so the later pause reaches only b.
    a->complete();
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(mixer.playing().size(), 1u);
    EXPECT_EQ(mixer.playing()[0], b);
    mixer.pause();
    EXPECT_EQ(a->pauses, 0);
    EXPECT_EQ(b->pauses, 1);
}

TEST(AudioMixerTest, PauseAndResumeComeInPairs) {
    MemoryAudioMixer mixer;
    const auto buffer = someBuffer();
    auto a = asMemory(mixer.play(buffer));
    auto b = asMemory(mixer.play(buffer));
    mixer.resume(); // nothing paused: nothing happens
    EXPECT_EQ(a->resumes + b->resumes, 0);

    // pause stops every playing channel and records them in play order; resume restarts each
    // recorded one and empties the record.
    mixer.pause();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    ASSERT_EQ(mixer.pausedChannels().size(), 2u);
    EXPECT_EQ(mixer.pausedChannels()[0], a);
    EXPECT_EQ(mixer.pausedChannels()[1], b);
    mixer.pause(); // nothing plays any more: records nothing
    EXPECT_EQ(mixer.pausedChannels().size(), 2u);
    // The second pause recorded nothing, so a single resume brings both channels back.
    mixer.resume();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_EQ(a->resumes, 1);
    EXPECT_EQ(b->resumes, 1);
    EXPECT_TRUE(mixer.pausedChannels().empty());
    EXPECT_EQ(mixer.playing().size(), 2u);
}

TEST(AudioMixerTest, LoopingChannelsRestartAndStoppedOnesTellEveryListener) {
    MemoryAudioMixer mixer;
    auto loop = asMemory(mixer.play(someBuffer(), true));
    int events = 0;
    loop->listen([&](const qub::audio::AudioEvent&) { ++events; });
    // A looping channel restarts on each end instead of ending: one start from play plus three
    // more, with no event, and it stays in playing.
    for (int i = 0; i < 3; ++i) loop->complete();
    EXPECT_EQ(loop->starts, 4);
    EXPECT_EQ(events, 0);
    ASSERT_EQ(mixer.playing().size(), 1u);
    mixer.pause();
    mixer.resume();
    EXPECT_TRUE(loop->isPlaying());

    // stop ends even a looping channel, tells the listener once and drops the channel from
    // playing.
    loop->stop();
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(mixer.playing().empty());
    EXPECT_TRUE(loop->isEnded());
}

TEST(AudioMixerTest, AChannelNobodyKeepsSurvivesItsOwnEnd) {
    MemoryAudioMixer mixer;
    // The channel that play returns is a temporary, so after this statement the mixer's playing
    // list holds the only owner and raw is a plain pointer.
    MemoryAudioChannel* raw = asMemory(mixer.play(someBuffer())).get();
    ASSERT_EQ(mixer.playing().size(), 1u);
    raw->complete(); // the mixer's listener drops the only other reference while the channel emits
    EXPECT_TRUE(mixer.playing().empty());

    std::shared_ptr<qub::audio::AudioChannel> kept;
    {
        MemoryAudioMixer shortLived;
        // kept still owns the channel after shortLived is destroyed at the end of the block.
        kept = shortLived.play(someBuffer());
    }
    kept->stop(); // its mixer is gone: the end listener does nothing
    EXPECT_TRUE(asMemory(kept)->isEnded());
}

TEST(AudioMixerTest, AbstractBasesRaiseNotImplemented) {
    qub::audio::AudioMixerBase mixer;
    // The base mixer's play fails with exactly this text and leaves nothing in playing.
    EXPECT_EQ(qubtest::errorOf([&] { mixer.play(someBuffer()); }), "Not implemented");
    EXPECT_TRUE(mixer.playing().empty());

    auto channel = std::make_shared<qub::audio::AudioChannel>();
    EXPECT_THROW((void)channel->isEnded(), qub::Error);
    EXPECT_THROW((void)channel->isPlaying(), qub::Error);
    EXPECT_THROW(channel->pause(), qub::Error);
    EXPECT_THROW(channel->resume(), qub::Error);
    EXPECT_THROW(channel->start(), qub::Error);
    int ended = 0;
    channel->listen([&](const qub::audio::AudioEvent&) { ++ended; });
    // Unlike the other calls, stop on the base channel does not throw, and it still tells its
    // listener.
    channel->stop();
    EXPECT_EQ(ended, 1);
}
