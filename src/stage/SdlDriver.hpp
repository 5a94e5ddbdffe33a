// The real window: SDL2 video, input and a queued audio device. The picture is one streaming texture per bitmap,
// uploaded once a frame at the bitmap's own size and scaled by the renderer with nearest-neighbour sampling.
#pragma once

#include "stage/Driver.hpp"
#include "stage/KeyInput.hpp"

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace stage {

class BitmapData;
class DisplayObject;

class SdlDriver : public Driver {
  public:
    SdlDriver();
    ~SdlDriver() override;
    SdlDriver(const SdlDriver&) = delete;
    SdlDriver& operator=(const SdlDriver&) = delete;

    // Throws qub::Error when the window system cannot be started or the window not made.
    void openWindow(const WindowAttributes& attributes, Stage& stage) override;
    [[nodiscard]] std::int64_t now() override;
    bool pumpEvents(Stage& stage, std::int64_t timeoutNs) override;
    void present(const Stage& stage) override;
    [[nodiscard]] int audioRate() const override { return _audioRate; }
    [[nodiscard]] std::int64_t queuedAudioFrames() override;
    void queueAudio(std::span<const std::int16_t> frames) override;
    void exit(int code) override;

    // Closes the audio device, the window and SDL; safe to call more than once.
    void shutdown();

    // The next present also reads the finished picture back (0xAARRGGBB, drawable size) before showing it.
    void captureNextPresent() { _capture = true; }
    [[nodiscard]] const std::vector<std::uint32_t>& capturedPixels() const noexcept { return _captured; }
    [[nodiscard]] int capturedWidth() const noexcept { return _capturedWidth; }

    [[nodiscard]] SDL_Window* window() const noexcept { return _window; }
    [[nodiscard]] SDL_Renderer* renderer() const noexcept { return _renderer; }

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool used = false;
    };

    void handle(const SDL_Event& event, Stage& stage);
    void updateSize(Stage& stage);
    void draw(const DisplayObject& object, double ox, double oy, double sx, double sy);
    SDL_Texture* upload(const BitmapData& data);
    void openAudio();

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_AudioDeviceID _audio = 0;
    int _audioRate = 0;
    bool _sdlStarted = false;
    bool _closed = false;
    KeyInput _keys;
    std::unordered_map<const BitmapData*, Texture> _textures;
    bool _capture = false;
    std::vector<std::uint32_t> _captured;
    int _capturedWidth = 0;
};

} // namespace stage
