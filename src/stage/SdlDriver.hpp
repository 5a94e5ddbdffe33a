// The real window: SDL2 video, input and a queued audio device. The picture reaches the window in one of three
// ways, chosen once when the window opens: a GPU renderer scaling a streaming texture, SDL's software renderer
// into the window surface, or our own nearest-neighbour scaler straight into the window surface. A bitmap is
// expanded (from its indices, where it follows some) into the window's own pixel format only when it changed.
#pragma once

#include "stage/Driver.hpp"
#include "stage/FrameExpander.hpp"
#include "stage/KeyInput.hpp"
#include "stage/StopSignals.hpp"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace stage {

class BitmapData;
class DisplayObject;

class SdlDriver : public Driver {
  public:
    // How the picture reaches the window. QUB_RENDERER=gpu|software|surface forces one (tests compare them);
    // otherwise a GPU renderer where OpenGL runs on a real GPU, and our own scaler where there is none or
    // OpenGL is a software rasteriser, or where the window asks for no hardware.
    enum class Presenter { GPU, SOFTWARE, SURFACE };
    [[nodiscard]] static std::optional<Presenter> presenterNamed(std::string_view name) noexcept;
    [[nodiscard]] static const char* nameOf(Presenter presenter) noexcept;

    SdlDriver();
    ~SdlDriver() override;
    SdlDriver(const SdlDriver&) = delete;
    SdlDriver& operator=(const SdlDriver&) = delete;

    // Throws qub::Error when no display can show the window, or the window cannot be made. A video driver that
    // shows nothing (offscreen, dummy) is taken only when SDL_VIDEODRIVER names it. From here until shutdown,
    // SIGINT and SIGTERM close the window, and a lost X display ends the process (see X11Errors.hpp).
    void openWindow(const WindowAttributes& attributes, Stage& stage) override;
    [[nodiscard]] std::int64_t now() override;
    bool pumpEvents(Stage& stage, std::int64_t timeoutNs) override;
    void present(const Stage& stage) override;
    [[nodiscard]] int audioRate() const override { return _audioRate; }
    [[nodiscard]] std::int64_t queuedAudioFrames() override;
    void queueAudio(std::span<const std::int16_t> frames) override;
    void exit(int code) override;

    // Closes the audio device, the window and SDL, and gives the stop signals back; safe to call more than once.
    void shutdown();

    // The next present also reads the finished picture back (0xAARRGGBB, drawable size) before showing it.
    void captureNextPresent() { _capture = true; }
    [[nodiscard]] const std::vector<std::uint32_t>& capturedPixels() const noexcept { return _captured; }
    [[nodiscard]] int capturedWidth() const noexcept { return _capturedWidth; }

    [[nodiscard]] SDL_Window* window() const noexcept { return _window; }
    // Null when the driver draws into the window surface itself.
    [[nodiscard]] SDL_Renderer* renderer() const noexcept { return _renderer; }
    [[nodiscard]] Presenter presenter() const noexcept { return _presenter; }

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool used = false;
        // The bitmap's version last uploaded; 0 for none.
        std::uint64_t version = 0;
    };
    // A bitmap as the display list places it in the window.
    struct Placed {
        const BitmapData* data;
        SDL_FRect rect;
        bool operator==(const Placed& o) const noexcept {
            return data == o.data && rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w &&
                   rect.h == o.rect.h;
        }
    };

    void handle(const SDL_Event& event, Stage& stage);
    void updateSize(Stage& stage);
    void collect(const DisplayObject& object, double ox, double oy, double sx, double sy);
    SDL_Texture* upload(const BitmapData& data);
    void openAudio();
    void startVideo();
    // Chooses and makes the way of presenting; returns the reason for the choice.
    std::string choosePresenter(const WindowAttributes& attributes);
    void presentWithRenderer(const Stage& stage, bool relayout);
    void presentIntoSurface(const Stage& stage, bool relayout);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    Presenter _presenter = Presenter::SURFACE;
    FrameExpander::Order _order = FrameExpander::Order::ARGB;
    Uint32 _textureFormat = SDL_PIXELFORMAT_ARGB8888;
    FrameExpander _expander;
    // What the last present showed, and whether the window must be painted whole (resize, expose).
    std::vector<Placed> _placed;
    std::vector<Placed> _shown;
    std::unordered_map<const BitmapData*, std::uint64_t> _shownVersions;
    bool _repaint = true;
    SDL_AudioDeviceID _audio = 0;
    int _audioRate = 0;
    bool _sdlStarted = false;
    bool _closed = false;
    std::optional<StopSignals> _signals;
    KeyInput _keys;
    std::unordered_map<const BitmapData*, Texture> _textures;
    bool _capture = false;
    std::vector<std::uint32_t> _captured;
    int _capturedWidth = 0;
};

} // namespace stage
