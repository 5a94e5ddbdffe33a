// The engine's platform on the stage layer: each "enterFrame" becomes one engine update and render, stage keys
// and the pointer reach the engine's keyboard and mouse, and the frame buffer is shown as a bitmap scaled to fit
// the window and centred.
#pragma once

#include "qub/platforms/IPlatform.hpp"
#include "qub/platforms/openfl/FrameBuffer.hpp"
#include "stage/Bitmap.hpp"
#include "stage/DisplayObjectContainer.hpp"
#include "stage/Event.hpp"

#include <cstdint>
#include <memory>

namespace qub::platforms::openfl {

class OpenFLPlatform : public IPlatform {
  public:
    // The container must be on the stage already: every listener goes on its stage.
    explicit OpenFLPlatform(std::shared_ptr<stage::DisplayObjectContainer> container, bool autosize = true);
    ~OpenFLPlatform() override;
    OpenFLPlatform(const OpenFLPlatform&) = delete;
    OpenFLPlatform& operator=(const OpenFLPlatform&) = delete;

    // Null until createFrameBuffer.
    std::shared_ptr<stage::Bitmap> bitmap;
    std::shared_ptr<stage::DisplayObjectContainer> container;
    // Null until connect.
    QUB* qub = nullptr;
    bool autosize;
    // The clock at the last frame (or at connect).
    std::int32_t lastTime = 0;
    // Null until createFrameBuffer.
    std::shared_ptr<FrameBuffer> frameBuffer;

    void connect(QUB& engine) override;
    std::shared_ptr<audio::IAudioBuffer> createAudioBuffer(audio::IAudioStream& stream) override;
    std::shared_ptr<audio::IAudioMixer> createAudioMixer() override;
    std::shared_ptr<display::FrameBuffer> createFrameBuffer(int width, int height, const Palette& palette) override;
    std::shared_ptr<storage::IStorage> createStorage() override { return nullptr; }
    [[nodiscard]] int getTimer() const override;

    // The frame handler: update with the seconds since the last frame, then render. Nothing before connect.
    void onEnterFrame(const stage::Event& event);
    // Fits the bitmap to the stage, keeping its aspect ratio, and centres it. A stage without area (a minimised
    // window) keeps the last fit.
    void resize();

    // The seconds between two readings of the 32-bit millisecond clock, correct across its wrap-around.
    [[nodiscard]] static double elapsedSeconds(std::int32_t from, std::int32_t to) noexcept {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from)) / 1000.0;
    }

  private:
    // Stage coordinates to frame-buffer pixels, truncated toward zero; false while nothing can be mapped.
    bool toFrame(const stage::Event& event, int& x, int& y) const;
    stage::Stage& theStage() const;
    template <class F> void listen(const char* type, F handler);

    // The stage's listeners reach this object through a weak handle, so they fall silent if it goes first.
    std::shared_ptr<OpenFLPlatform*> _self;
};

} // namespace qub::platforms::openfl
