// A platform that lives in memory, for tests, tools and benchmarks: a frame buffer of pixels, silent
// sounds, a clock set by hand, and step() to run one frame the way the real back end does.
#pragma once

#include "qub/platforms/IPlatform.hpp"
#include "qub/platforms/memory/MemoryAudioBuffer.hpp"
#include "qub/platforms/memory/MemoryAudioMixer.hpp"
#include "qub/platforms/memory/MemoryFrameBuffer.hpp"

#include <memory>
#include <vector>

namespace qub::platforms::memory {

class MemoryPlatform : public IPlatform {
  public:
    MemoryPlatform() { name = "Memory"; }

    // The engine once connected; null before.
    QUB* qub = nullptr;
    // The clock in milliseconds that getTimer reports.
    int time = 0;
    // The clock at the last frame (or at connect).
    int lastTime = 0;
    std::shared_ptr<MemoryFrameBuffer> frameBuffer;
    // Everything made for the engine, in order, so tests can look at it.
    std::vector<std::shared_ptr<MemoryAudioBuffer>> audioBuffers;
    std::vector<std::shared_ptr<MemoryAudioMixer>> mixers;
    int connects = 0;

    void connect(QUB& engine) override;
    std::shared_ptr<audio::IAudioBuffer> createAudioBuffer(audio::IAudioStream& stream) override;
    std::shared_ptr<audio::IAudioMixer> createAudioMixer() override;
    std::shared_ptr<display::FrameBuffer> createFrameBuffer(int width, int height, const Palette& palette) override;
    std::shared_ptr<storage::IStorage> createStorage() override { return nullptr; }
    [[nodiscard]] int getTimer() const override { return time; }

    // One frame: the engine's update with the seconds since the last frame, then its render.
    // Nothing happens before connect.
    void frame();
    // Moves the clock on by ms, then runs one frame.
    void step(int ms);
};

} // namespace qub::platforms::memory
