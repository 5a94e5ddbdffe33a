/*
 * Records every audio buffer and mixer it makes and keeps the latest frame buffer. It drives the
 * engine from a clock set by hand: step moves the clock on, and frame passes the elapsed seconds
 * to update and then calls render.
 */
#include "qub/platforms/memory/MemoryPlatform.hpp"

#include "qub/QUB.hpp"

#include <cstdint>

namespace qub::platforms::memory {

void MemoryPlatform::connect(QUB& engine) {
    qub = &engine;
    ++connects;
    // Starting from the current clock makes the first frame's dt only the time that step adds
    // after connect.
    lastTime = time;
}

std::shared_ptr<audio::IAudioBuffer> MemoryPlatform::createAudioBuffer(audio::IAudioStream& stream) {
    auto buffer = std::make_shared<MemoryAudioBuffer>(stream);
    audioBuffers.push_back(buffer);
    return buffer;
}

std::shared_ptr<audio::IAudioMixer> MemoryPlatform::createAudioMixer() {
    auto mixer = std::make_shared<MemoryAudioMixer>();
    mixers.push_back(mixer);
    return mixer;
}

std::shared_ptr<display::FrameBuffer> MemoryPlatform::createFrameBuffer(int width, int height, const Palette& palette) {
    // A later call replaces the kept frame buffer.
    frameBuffer = std::make_shared<MemoryFrameBuffer>(width, height, palette);
    return frameBuffer;
}

void MemoryPlatform::frame() {
    if (qub == nullptr) return;
    const int now = time;
    // The difference of two 32-bit readings, taken in 64 bits so a wrapped clock cannot overflow.
    const double dt = static_cast<double>(static_cast<std::int64_t>(now) - lastTime) / 1000.0;
    qub->update(dt);
    qub->render();
    lastTime = now;
}

void MemoryPlatform::step(int ms) {
    // The sum is taken in 64 bits, so it cannot overflow before the narrowing cast. For example,
    // step(16) at time 1000 gives 1016, and frame passes dt 0.016.
    time = static_cast<int>(static_cast<std::int64_t>(time) + ms);
    frame();
}

} // namespace qub::platforms::memory
