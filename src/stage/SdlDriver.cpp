// Everything here runs on the main thread: SDL's queued audio needs no callback thread of ours and no lock.
#include "stage/SdlDriver.hpp"

#include "qub/Error.hpp"
#include "qub/Trace.hpp"
#include "stage/Bitmap.hpp"
#include "stage/Event.hpp"
#include "stage/Stage.hpp"

#include <chrono>
#include <cstdlib>
#include <string>

namespace stage {

namespace {

// The driver that owns SDL, for the exit hook: whoever ends the process with std::exit still closes the audio
// device and the window system first.
SdlDriver* active = nullptr;

void closeAtExit() {
    if (active != nullptr) active->shutdown();
}

const char* buttonEvent(std::uint8_t button, bool down) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return down ? Event::MOUSE_DOWN : Event::MOUSE_UP;
    case SDL_BUTTON_MIDDLE:
        return down ? Event::MIDDLE_MOUSE_DOWN : Event::MIDDLE_MOUSE_UP;
    case SDL_BUTTON_RIGHT:
        return down ? Event::RIGHT_MOUSE_DOWN : Event::RIGHT_MOUSE_UP;
    default:
        return nullptr;
    }
}

} // namespace

SdlDriver::SdlDriver() {
    static const bool hooked = std::atexit(closeAtExit) == 0;
    (void)hooked;
}

SdlDriver::~SdlDriver() { shutdown(); }

void SdlDriver::openWindow(const WindowAttributes& a, Stage& stage) {
    if (active != nullptr && active != this) throw qub::Error("Another window is already open");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (!_sdlStarted) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            throw qub::Error(std::string("Cannot start the window system: ") + SDL_GetError());
        }
        _sdlStarted = true;
        active = this;
    }
    Uint32 flags = a.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (a.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (a.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (a.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (a.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (a.minimized) flags |= SDL_WINDOW_MINIMIZED;
    if (a.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (a.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    const int x = a.x ? *a.x : int(SDL_WINDOWPOS_UNDEFINED);
    const int y = a.y ? *a.y : int(SDL_WINDOWPOS_UNDEFINED);
    _window = SDL_CreateWindow(a.title.c_str(), x, y, a.width, a.height, flags);
    if (_window == nullptr) throw qub::Error(std::string("Cannot open the window: ") + SDL_GetError());
    Uint32 rflags = a.context.hardware ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
    if (a.context.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    _renderer = SDL_CreateRenderer(_window, -1, rflags);
    if (_renderer == nullptr) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (_renderer == nullptr) throw qub::Error(std::string("Cannot draw into the window: ") + SDL_GetError());
    SDL_StartTextInput();
    updateSize(stage);
    openAudio();
}

void SdlDriver::openAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        QUB_TRACE("stage.SdlDriver", "openAudio", std::string("No audio, sounds play silently: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware takes.
    _audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_audio == 0) {
        QUB_TRACE("stage.SdlDriver", "openAudio", std::string("No audio, sounds play silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    _audioRate = want.freq;
    SDL_PauseAudioDevice(_audio, 0);
}

std::int64_t SdlDriver::now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool SdlDriver::pumpEvents(Stage& stage, std::int64_t timeoutNs) {
    SDL_Event e;
    int got = 0;
    if (timeoutNs > 0) {
        const std::int64_t ms = (timeoutNs + 999999) / 1000000;
        got = SDL_WaitEventTimeout(&e, static_cast<int>(ms > 1000 ? 1000 : ms));
    } else {
        got = SDL_PollEvent(&e);
    }
    while (got != 0) {
        handle(e, stage);
        got = SDL_PollEvent(&e);
    }
    _keys.flush(stage);
    return !_closed;
}

void SdlDriver::updateSize(Stage& stage) {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) SDL_GetWindowSize(_window, &w, &h);
    stage.setSize(w, h);
}

void SdlDriver::handle(const SDL_Event& e, Stage& stage) {
    if (_keys.handle(e, stage)) return;
    switch (e.type) {
    case SDL_QUIT:
        _closed = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            _closed = true;
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            updateSize(stage);
            stage.dispatchEvent(Event{Event::RESIZE});
        }
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Window coordinates into drawable pixels, which differ on high-DPI screens.
        int ww = 0;
        int wh = 0;
        SDL_GetWindowSize(_window, &ww, &wh);
        const double kx = ww > 0 ? double(stage.stageWidth()) / ww : 1.0;
        const double ky = wh > 0 ? double(stage.stageHeight()) / wh : 1.0;
        if (e.type == SDL_MOUSEMOTION) {
            stage.dispatchEvent(Event::mouse(Event::MOUSE_MOVE, e.motion.x * kx, e.motion.y * ky));
        } else if (const char* type = buttonEvent(e.button.button, e.type == SDL_MOUSEBUTTONDOWN)) {
            stage.dispatchEvent(Event::mouse(type, e.button.x * kx, e.button.y * ky));
        }
        break;
    }
    default:
        break;
    }
}

SDL_Texture* SdlDriver::upload(const BitmapData& data) {
    Texture& t = _textures[&data];
    if (t.texture != nullptr && (t.width != data.width() || t.height != data.height())) {
        SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
    }
    if (t.texture == nullptr) {
        t.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, data.width(),
                                      data.height());
        if (t.texture == nullptr) return nullptr;
        t.width = data.width();
        t.height = data.height();
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
    }
    t.used = true;
    SDL_SetTextureBlendMode(t.texture, data.transparent() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_UpdateTexture(t.texture, nullptr, data.pixels().data(), data.width() * 4);
    return t.texture;
}

void SdlDriver::draw(const DisplayObject& object, double ox, double oy, double sx, double sy) {
    if (!object.visible) return;
    const double gx = ox + object.x * sx;
    const double gy = oy + object.y * sy;
    const double gsx = sx * object.scaleX;
    const double gsy = sy * object.scaleY;
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
        const BitmapData* data = bitmap->bitmapData.get();
        if (data == nullptr || data->width() == 0 || data->height() == 0) return;
        if (SDL_Texture* tex = upload(*data)) {
            const SDL_FRect dst{float(gx), float(gy), float(data->width() * gsx), float(data->height() * gsy)};
            SDL_RenderCopyF(_renderer, tex, nullptr, &dst);
        }
    } else if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (std::size_t i = 0; i < container->children().size(); ++i) {
            const std::shared_ptr<DisplayObject> child = container->children()[i];
            draw(*child, gx, gy, gsx, gsy);
        }
    }
}

void SdlDriver::present(const Stage& stage) {
    if (_renderer == nullptr) return;
    // A minimised window shows nothing; drawing it would only cost time.
    if (!_capture && (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0) return;
    for (auto& [data, t] : _textures) t.used = false;
    const std::uint32_t c = stage.color();
    SDL_SetRenderDrawColor(_renderer, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 0xFF);
    SDL_RenderClear(_renderer);
    draw(stage, 0.0, 0.0, 1.0, 1.0);
    std::erase_if(_textures, [](auto& entry) {
        if (entry.second.used) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    if (_capture) {
        _capture = false;
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        _captured.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        _capturedWidth = w;
        if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _captured.data(), w * 4) != 0) {
            _captured.clear();
            _capturedWidth = 0;
        }
    }
    SDL_RenderPresent(_renderer);
}

std::int64_t SdlDriver::queuedAudioFrames() {
    return _audio != 0 ? static_cast<std::int64_t>(SDL_GetQueuedAudioSize(_audio) / 4) : 0;
}

void SdlDriver::queueAudio(std::span<const std::int16_t> frames) {
    if (_audio != 0 && !frames.empty()) {
        SDL_QueueAudio(_audio, frames.data(), static_cast<Uint32>(frames.size() * sizeof(std::int16_t)));
    }
}

void SdlDriver::shutdown() {
    if (_audio != 0) {
        SDL_ClearQueuedAudio(_audio);
        SDL_CloseAudioDevice(_audio);
        _audio = 0;
        _audioRate = 0;
    }
    for (auto& [data, t] : _textures) SDL_DestroyTexture(t.texture);
    _textures.clear();
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    if (_window != nullptr) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_sdlStarted) SDL_Quit();
    _sdlStarted = false;
    if (active == this) active = nullptr;
}

void SdlDriver::exit(int code) {
    shutdown();
    std::exit(code);
}

} // namespace stage
