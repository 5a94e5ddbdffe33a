// Everything here runs on the main thread: SDL's queued audio needs no callback thread of ours and no lock.
#include "stage/SdlDriver.hpp"

#include "qub/Error.hpp"
#include "qub/Trace.hpp"
#include "stage/Bitmap.hpp"
#include "stage/Event.hpp"
#include "stage/Stage.hpp"
#include "stage/X11Errors.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string>

namespace stage {

namespace {

// The driver that owns SDL, for the exit hook: whoever ends the process with std::exit (the engine's poweroff)
// still closes the audio device and the window system first. A lost display never gets here: it ends the process
// without exit handlers (X11Errors.hpp).
SdlDriver* active = nullptr;

// Registered with std::atexit by the constructor. shutdown clears active, so after an explicit
// shutdown or exit this does nothing.
void closeAtExit() {
    if (active != nullptr) active->shutdown();
}

// Null for every other button (the side buttons among them), which handle then drops.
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

// The byte order of a 32-bit SDL format, or none for other formats.
std::optional<FrameExpander::Order> orderOf(Uint32 format) {
    // Each padded format shares its byte layout with the alpha format in the same group (RGB888 is
    // ARGB8888 with an unused top byte), so the two map to one order. Formats narrower than 32
    // bits give none.
    switch (format) {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888:
        return FrameExpander::Order::ARGB;
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888:
        return FrameExpander::Order::ABGR;
    case SDL_PIXELFORMAT_RGBA8888:
    case SDL_PIXELFORMAT_RGBX8888:
        return FrameExpander::Order::RGBA;
    case SDL_PIXELFORMAT_BGRA8888:
    case SDL_PIXELFORMAT_BGRX8888:
        return FrameExpander::Order::BGRA;
    default:
        return std::nullopt;
    }
}

// The OpenGL renderer string of the current context (the renderer's), empty when there is none.
std::string openGLRenderer() {
    using GetString = const unsigned char* (*)(unsigned int);
    // glGetString is looked up through SDL at run time rather than linked; a missing entry point
    // or a null answer gives the empty string, which choosePresenter reads as "not OpenGL".
    constexpr unsigned int GL_RENDERER = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

// Where no display answers, SDL falls back to these, which open nothing anyone can see.
bool showsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

// The variables that tell SDL which display to reach, as a reason for not reaching one.
std::string displaysNamed() {
    // Produces, for example, "DISPLAY is not set, WAYLAND_DISPLAY is not set", appended to the
    // error when SDL finds no display.
    std::string text;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (!text.empty()) text += ", ";
        text += std::string(name) + (value != nullptr ? std::string("=") + value : std::string(" is not set"));
    }
    return text;
}

// Taken by value so that it can be lowercased in place; the search is for a substring, so a name
// such as "llvmpipe (LLVM ...)" matches.
bool isSoftwareRasteriser(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* known : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "gdi generic"}) {
        if (name.find(known) != std::string::npos) return true;
    }
    return false;
}

} // namespace

// Accepts exactly the strings that nameOf gives, compared case-sensitively: "GPU" gives nothing.
std::optional<SdlDriver::Presenter> SdlDriver::presenterNamed(std::string_view name) noexcept {
    for (Presenter p : {Presenter::GPU, Presenter::SOFTWARE, Presenter::SURFACE}) {
        if (name == nameOf(p)) return p;
    }
    return std::nullopt;
}

const char* SdlDriver::nameOf(Presenter presenter) noexcept {
    switch (presenter) {
    case Presenter::GPU:
        return "gpu";
    case Presenter::SOFTWARE:
        return "software";
    case Presenter::SURFACE:
        return "surface";
    }
    // Reached only for a value outside the enumeration.
    return "surface";
}

// The function-local static registers the exit hook once per process, however many drivers are
// made.
SdlDriver::SdlDriver() {
    static const bool hooked = std::atexit(closeAtExit) == 0;
    (void)hooked;
}

SdlDriver::~SdlDriver() { shutdown(); }

void SdlDriver::openWindow(const WindowAttributes& a, Stage& stage) {
    // active allows one driver with SDL at a time; a second driver is refused before it touches
    // SDL.
    if (active != nullptr && active != this) throw qub::Error("Another window is already open");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (!_sdlStarted) {
        // Our own handlers, taken before SDL starts, so that a signal at any moment from here on is a close.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (!_signals) _signals.emplace();
        startVideo();
        _sdlStarted = true;
        // Set only after startVideo returns, so that a failed start, which throws, never leaves
        // the exit hook pointing at this driver.
        active = this;
        const char* video = SDL_GetCurrentVideoDriver();
        // Errors are taken over only when SDL really chose X11, not merely when it was offered.
        if (video != nullptr && std::string_view(video) == "x11") takeOverX11Errors();
    }
    Uint32 flags = a.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (a.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (a.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (a.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (a.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (a.minimized) flags |= SDL_WINDOW_MINIMIZED;
    if (a.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (a.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // A missing coordinate lets the window system place the window.
    const int x = a.x ? *a.x : int(SDL_WINDOWPOS_UNDEFINED);
    const int y = a.y ? *a.y : int(SDL_WINDOWPOS_UNDEFINED);
    _window = SDL_CreateWindow(a.title.c_str(), x, y, a.width, a.height, flags);
    if (_window == nullptr) throw qub::Error(std::string("Cannot open a window: ") + SDL_GetError());
    // Runs before updateSize, which asks the renderer for its output size whenever one exists.
    const std::string why = choosePresenter(a);
    QUB_TRACE("stage.SdlDriver", "openWindow", std::string("presenting with ") + nameOf(_presenter) + ": " + why);
    // Makes SDL queue the text events that KeyInput waits for after a key-down.
    SDL_StartTextInput();
    updateSize(stage);
    // Opened last; when it fails, sounds play silently and the window stays open.
    openAudio();
}

// Without a driver named by the user, every compiled-in driver except those that show nothing is
// joined into a list such as "x11,wayland" and set as the video driver hint for this one SDL_Init.
// The hint is reset afterwards, whether the start succeeded or not.
void SdlDriver::startVideo() {
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool chosen = named != nullptr && *named != 0;
    std::string tried;
    if (!chosen) {
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
            const std::string name = SDL_GetVideoDriver(i);
            if (showsNothing(name)) continue;
            tried += (tried.empty() ? "" : ",") + name;
        }
        if (tried.empty()) throw qub::Error("Cannot open a window: SDL has no video driver that shows one");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, tried.c_str());
    }
    // SDL's X11 driver, started again in the same process right after it was shut down, now and then fails to find
    // the display once; a second try finds it.
    static bool startedBefore = false;
    // The second SDL_Init is tried only when the first fails and SDL has started before in this
    // process.
    const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 ||
                         (startedBefore && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0);
    startedBefore = startedBefore || started;
    // The error is read before the hint is reset, so the reason is that of the failed start.
    const std::string reason = SDL_GetError();
    if (!chosen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) throw qub::Error("Cannot open a window: " + reason + " (" + displaysNamed() + ")");
}

std::string SdlDriver::choosePresenter(const WindowAttributes& a) {
    const char* forced = std::getenv("QUB_RENDERER");
    // Unset gives no choice. A name that presenterNamed does not know is noted in the reason, and
    // the choice then proceeds as if nothing were set.
    const std::optional<Presenter> wanted = forced != nullptr ? presenterNamed(forced) : std::nullopt;
    std::string why;
    Presenter choice = Presenter::SURFACE;
    if (wanted) {
        choice = *wanted;
        why = "forced by QUB_RENDERER";
    } else if (forced != nullptr && *forced != 0) {
        why = std::string("QUB_RENDERER=") + forced + " names no way of presenting; ";
    }
    // Without forcing and without hardware asked for, no renderer is tried and the choice stays
    // SURFACE.
    if (!wanted && !a.context.hardware) {
        why += "the window asks for no hardware acceleration";
    } else if (!wanted || choice == Presenter::GPU) {
        const Uint32 flags =
            SDL_RENDERER_ACCELERATED | (a.context.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0});
        _renderer = SDL_CreateRenderer(_window, -1, flags);
        SDL_RendererInfo info{};
        if (_renderer != nullptr && SDL_GetRendererInfo(_renderer, &info) == 0) {
            const std::string name = info.name != nullptr ? info.name : "";
            // rfind at 0 is a prefix test, so both "opengl" and "opengles2" lead to the OpenGL
            // renderer string.
            const std::string gl = name.rfind("opengl", 0) == 0 ? openGLRenderer() : "";
            // A forced choice keeps the renderer even on a software rasteriser and only adds its
            // names to the reason.
            if (wanted) {
                why += " (" + name + (gl.empty() ? "" : ", " + gl) + ")";
            } else if (!gl.empty() && isSoftwareRasteriser(gl)) {
                why = "OpenGL is " + gl + ", a software rasteriser";
                SDL_DestroyRenderer(_renderer);
                _renderer = nullptr;
            } else {
                choice = Presenter::GPU;
                why = "renderer " + name + (gl.empty() ? "" : " on " + gl);
            }
        } else {
            if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
            _renderer = nullptr;
            why += std::string(wanted ? "; " : "") + "no accelerated renderer (" + SDL_GetError() + ")";
            // A forced GPU that gets no renderer falls back to the surface path as well.
            choice = Presenter::SURFACE;
        }
    }
    if (choice != Presenter::GPU) {
        // Without this SDL 2 would composite the window surface through OpenGL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // The surface path writes pixels itself, so it needs a 32-bit format that orderOf knows; any
    // other format falls to SDL's software renderer.
    if (choice == Presenter::SURFACE) {
        SDL_Surface* surface = SDL_GetWindowSurface(_window);
        const auto order = surface != nullptr ? orderOf(surface->format->format) : std::nullopt;
        if (order) {
            _order = *order;
        } else {
            why += std::string("; the window surface has no 32-bit format we write (") +
                   (surface != nullptr ? SDL_GetPixelFormatName(surface->format->format) : SDL_GetError()) +
                   "), so SDL's software renderer";
            choice = Presenter::SOFTWARE;
        }
    }
    if (choice == Presenter::SOFTWARE) {
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        // A failing software renderer is the one failure here that aborts the window.
        if (_renderer == nullptr) throw qub::Error(std::string("Cannot draw into the window: ") + SDL_GetError());
    }
    _presenter = choice;
    if (_renderer != nullptr) {
        // Textures in the window's own format where the renderer takes it, so that the copy converts nothing.
        const Uint32 windowFormat = SDL_GetWindowPixelFormat(_window);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(_renderer, &info);
        // ARGB8888 stays when the renderer does not offer the window's format or orderOf does not
        // know it. Either way orderOf(_textureFormat) has a value on the next line.
        _textureFormat = SDL_PIXELFORMAT_ARGB8888;
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (info.texture_formats[i] == windowFormat && orderOf(windowFormat)) _textureFormat = windowFormat;
        }
        _order = *orderOf(_textureFormat);
    }
    // The expander is rebuilt for the byte order in use, and the first present paints the
    // background.
    _expander = FrameExpander(_order);
    _repaint = true;
    return why;
}

void SdlDriver::openAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        QUB_TRACE("stage.SdlDriver", "openAudio", std::string("No audio, sounds play silently: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    // 48 kHz stereo 16-bit: 4 bytes per frame, which queuedAudioFrames relies on. With no changes
    // allowed, the format stays as asked, so want.freq is the rate actually used.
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
    // SDL opens devices paused; unpausing starts playing whatever is queued.
    SDL_PauseAudioDevice(_audio, 0);
}

// Nanoseconds from the steady clock, whose epoch is unspecified: only differences between two
// calls mean anything.
std::int64_t SdlDriver::now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool SdlDriver::pumpEvents(Stage& stage, std::int64_t timeoutNs) {
    SDL_Event e;
    int got = 0;
    if (timeoutNs > 0) {
        // Rounds up to whole milliseconds and caps the wait at one second: 1,500,000 ns gives
        // (1,500,000 + 999,999) / 1,000,000 = 2 ms.
        const std::int64_t ms = (timeoutNs + 999999) / 1000000;
        got = SDL_WaitEventTimeout(&e, static_cast<int>(ms > 1000 ? 1000 : ms));
    } else {
        got = SDL_PollEvent(&e);
    }
    // After the first event, the rest of the queue is drained without waiting.
    while (got != 0) {
        handle(e, stage);
        got = SDL_PollEvent(&e);
    }
    // Called only with the queue empty, as KeyInput requires, so a key-down still waiting for text
    // goes out in this pump.
    _keys.flush(stage);
    // A stop signal is treated like closing the window.
    if (_signals && StopSignals::requested()) _closed = true;
    return !_closed;
}

void SdlDriver::updateSize(Stage& stage) {
    int w = 0;
    int h = 0;
    // The renderer's output size is in drawable pixels; the surface path, or a failed query, uses
    // the window's size in pixels.
    if (_renderer == nullptr || SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) {
        SDL_GetWindowSizeInPixels(_window, &w, &h);
    }
    stage.setSize(w, h);
}

void SdlDriver::handle(const SDL_Event& e, Stage& stage) {
    // Key and text events stop here. KeyInput also releases a waiting key-down before any other
    // event is handled.
    if (_keys.handle(e, stage)) return;
    switch (e.type) {
    case SDL_QUIT:
        // Quitting and closing only mark the driver closed; pumpEvents reports it to the caller.
        _closed = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            _closed = true;
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            _repaint = true;
            // The stage takes its new size before RESIZE goes out, so listeners read the new size.
            updateSize(stage);
            stage.dispatchEvent(Event{Event::RESIZE});
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            // The window system lost what the window showed: the letterbox is painted again.
            _repaint = true;
        }
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Window coordinates into drawable pixels, which differ on high-DPI screens.
        int ww = 0;
        int wh = 0;
        SDL_GetWindowSize(_window, &ww, &wh);
        // Stage pixels per window unit: a stage 1600 pixels wide in a window 800 units wide gives
        // kx = 2, so x = 100 becomes 200. A window of size 0 keeps the factor at 1.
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
    // Textures are keyed by the BitmapData's address; operator[] makes an empty entry the first
    // time a bitmap is seen.
    Texture& t = _textures[&data];
    // A bitmap whose size changed gets a new texture, since a texture's size is fixed.
    if (t.texture != nullptr && (t.width != data.width() || t.height != data.height())) {
        SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
    }
    if (t.texture == nullptr) {
        t.texture =
            SDL_CreateTexture(_renderer, _textureFormat, SDL_TEXTUREACCESS_STREAMING, data.width(), data.height());
        if (t.texture == nullptr) return nullptr;
        t.width = data.width();
        t.height = data.height();
        // A version no bitmap is expected to have, so a new texture is filled on first use.
        t.version = ~std::uint64_t{0};
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
    }
    // Marks the texture to survive the sweep at the end of presentWithRenderer.
    t.used = true;
    // Set on every call, since a bitmap's transparency may change between frames.
    SDL_SetTextureBlendMode(t.texture, data.transparent() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const std::uint64_t version = data.version();
    if (version != t.version) {
        void* pixels = nullptr;
        int pitch = 0;
        // pitch is in bytes, so pitch / 4 is a row's length in pixels. A failed lock leaves the
        // old version, and the copy is tried again next frame.
        if (SDL_LockTexture(t.texture, nullptr, &pixels, &pitch) == 0) {
            _expander.expand(data, static_cast<std::uint32_t*>(pixels), pitch / 4);
            SDL_UnlockTexture(t.texture);
            t.version = version;
        }
    }
    return t.texture;
}

// Flattens the visible tree, in drawing order, into _placed with the offsets and scales multiplied
// down. A bitmap at x = 10 inside a container at x = 100 with scale 2 lands at 100 + 10 × 2 = 120.
// An invisible object hides its whole subtree; empty bitmaps and other kinds of object add
// nothing.
void SdlDriver::collect(const DisplayObject& object, double ox, double oy, double sx, double sy) {
    if (!object.visible) return;
    const double gx = ox + object.x * sx;
    const double gy = oy + object.y * sy;
    const double gsx = sx * object.scaleX;
    const double gsy = sy * object.scaleY;
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
        const BitmapData* data = bitmap->bitmapData.get();
        if (data == nullptr || data->width() == 0 || data->height() == 0) return;
        _placed.push_back({data, {float(gx), float(gy), float(data->width() * gsx), float(data->height() * gsy)}});
    } else if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (std::size_t i = 0; i < container->children().size(); ++i) {
            // Each child is held by its own shared_ptr while its subtree is walked.
            const std::shared_ptr<DisplayObject> child = container->children()[i];
            collect(*child, gx, gy, gsx, gsy);
        }
    }
}

void SdlDriver::present(const Stage& stage) {
    if (_window == nullptr) return;
    // A minimised window shows nothing; drawing it would only cost time.
    if (!_capture && (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0) return;
    _placed.clear();
    collect(stage, 0.0, 0.0, 1.0, 1.0);
    // Pictures that moved, or see-through ones, need the background painted again behind them.
    bool relayout = _repaint || _placed != _shown;
    for (const Placed& p : _placed) relayout = relayout || p.data->transparent();
    if (_renderer != nullptr) {
        presentWithRenderer(stage, relayout);
    } else {
        presentIntoSurface(stage, relayout);
    }
    // Kept for the next frame's comparison.
    _shown = _placed;
    _repaint = false;
}

void SdlDriver::presentWithRenderer(const Stage& stage, bool relayout) {
    bool changed = relayout;
    for (const Placed& p : _placed) {
        const auto it = _textures.find(p.data);
        changed = changed || it == _textures.end() || it->second.version != p.data->version();
    }
    // With nothing changed and no capture asked for, the frame is skipped, RenderPresent included.
    if (!changed && !_capture) return;
    // upload marks every texture it uses again; the sweep below destroys textures of bitmaps not
    // drawn this frame.
    for (auto& [data, t] : _textures) t.used = false;
    // A GPU's back buffer holds nothing useful after a flip; the software renderer's window surface keeps the
    // picture, so there only a new layout needs the background again.
    if (relayout || _presenter == Presenter::GPU) {
        const std::uint32_t c = stage.color();
        // The stage colour is read as 0xRRGGBB and painted opaque.
        SDL_SetRenderDrawColor(_renderer, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 0xFF);
        SDL_RenderClear(_renderer);
    }
    for (const Placed& p : _placed) {
        if (SDL_Texture* tex = upload(*p.data)) SDL_RenderCopyF(_renderer, tex, nullptr, &p.rect);
    }
    std::erase_if(_textures, [](auto& entry) {
        if (entry.second.used) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    // Read before RenderPresent, since the back buffer is not kept after the flip. A failed read
    // leaves an empty capture with width 0.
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

void SdlDriver::presentIntoSurface(const Stage& stage, bool relayout) {
    SDL_Surface* surface = SDL_GetWindowSurface(_window);
    if (surface == nullptr) return;
    // One picture that changed is drawn alone; with several, any change redraws them all in their order.
    bool changed = relayout;
    // operator[] gives 0 for a bitmap never drawn, which never equals its version + 1, so the
    // bitmap counts as changed.
    for (const Placed& p : _placed) changed = changed || _shownVersions[p.data] != p.data->version() + 1;
    std::vector<SDL_Rect> updated;
    if (changed) {
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        if (relayout) {
            const std::uint32_t c = stage.color();
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
            // After the background is painted, the whole surface is updated, and per-picture
            // rectangles are not collected.
            updated.push_back({0, 0, surface->w, surface->h});
        }
        // Rebuilt from this frame's pictures, so bitmaps no longer placed drop out.
        _shownVersions.clear();
        for (const Placed& p : _placed) {
            const FrameExpander::Area a =
                _expander.scale(*p.data, static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, surface->w,
                                surface->h, p.rect.x, p.rect.y, p.rect.w, p.rect.h);
            // Stored one above, so that a picture never seen (version 0) counts as changed.
            _shownVersions[p.data] = p.data->version() + 1;
            // Only the area that scale reports as written, clipped to the surface, is updated.
            if (!relayout && a.width > 0 && a.height > 0) updated.push_back({a.x, a.y, a.width, a.height});
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    if (_capture) {
        _capture = false;
        // Converted to ARGB8888, the same format the renderer path reads back, whatever the
        // surface's own format.
        _captured.assign(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h), 0);
        _capturedWidth = surface->w;
        if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_ARGB8888, _captured.data(), surface->w * 4) != 0) {
            _captured.clear();
            _capturedWidth = 0;
        }
    }
    // When nothing was drawn, the window is not updated at all.
    if (!updated.empty()) SDL_UpdateWindowSurfaceRects(_window, updated.data(), static_cast<int>(updated.size()));
}

std::int64_t SdlDriver::queuedAudioFrames() {
    // Bytes queued divided by 4 gives stereo 16-bit frames; 0 without a device.
    return _audio != 0 ? static_cast<std::int64_t>(SDL_GetQueuedAudioSize(_audio) / 4) : 0;
}

void SdlDriver::queueAudio(std::span<const std::int16_t> frames) {
    if (_audio != 0 && !frames.empty()) {
        // frames holds interleaved samples; SDL wants the length in bytes. Without a device the
        // samples are dropped.
        SDL_QueueAudio(_audio, frames.data(), static_cast<Uint32>(frames.size() * sizeof(std::int16_t)));
    }
}

// Each resource is nulled after release, so a second call (the destructor after the exit hook, or
// exit after shutdown) does nothing.
void SdlDriver::shutdown() {
    if (_audio != 0) {
        // The queue is cleared before closing, so queued sound is discarded rather than played
        // out.
        SDL_ClearQueuedAudio(_audio);
        SDL_CloseAudioDevice(_audio);
        _audio = 0;
        _audioRate = 0;
    }
    // Textures go before their renderer, and the renderer before its window.
    for (auto& [data, t] : _textures) SDL_DestroyTexture(t.texture);
    _textures.clear();
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    if (_window != nullptr) SDL_DestroyWindow(_window);
    _window = nullptr;
    // SDL is quit only by the driver that started it.
    if (_sdlStarted) SDL_Quit();
    _sdlStarted = false;
    if (active == this) active = nullptr;
    // Only now: a signal that arrived during the close above still had the watchdog behind it.
    _signals.reset();
}

void SdlDriver::exit(int code) {
    // Shutting down first leaves active null, so the exit hook that std::exit runs finds nothing
    // to close.
    shutdown();
    std::exit(code);
}

} // namespace stage
