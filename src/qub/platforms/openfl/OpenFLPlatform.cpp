// Listeners are never taken off the stage; the back end lives as long as the engine that holds it.
#include "qub/platforms/openfl/OpenFLPlatform.hpp"

#include "qub/Error.hpp"
#include "qub/Num.hpp"
#include "qub/QUB.hpp"
#include "qub/input/Keyboard.hpp"
#include "qub/input/Mouse.hpp"
#include "qub/platforms/openfl/AudioBuffer.hpp"
#include "qub/platforms/openfl/AudioMixer.hpp"
#include "stage/Runtime.hpp"
#include "stage/Stage.hpp"

#include <algorithm>
#include <cmath>

namespace qub::platforms::openfl {

OpenFLPlatform::OpenFLPlatform(std::shared_ptr<stage::DisplayObjectContainer> container_, bool autosize_)
    : container(std::move(container_)), autosize(autosize_), _self(std::make_shared<OpenFLPlatform*>(this)) {
    name = "OpenFL";
    if (!container || container->stage() == nullptr) throw Error("The platform's container is not on the stage");
    // The frame handler is added at construction, but onEnterFrame does nothing until connect sets
    // qub.
    listen(stage::Event::ENTER_FRAME, [](OpenFLPlatform& p, const stage::Event& e) { p.onEnterFrame(e); });
}

// Nulling the shared pointer silences listeners that the stage still holds, because each one
// checks the pointer after lock.
OpenFLPlatform::~OpenFLPlatform() { *_self = nullptr; }

stage::Stage& OpenFLPlatform::theStage() const {
    stage::Stage* s = container->stage();
    if (s == nullptr) throw Error("The platform's container is not on the stage");
    return *s;
}

template <class F> void OpenFLPlatform::listen(const char* type, F handler) {
    std::weak_ptr<OpenFLPlatform*> self = _self;
    theStage().addEventListener(type, [self, handler](const stage::Event& e) {
        const auto p = self.lock();
        // A handle that locks can still hold null, which the destructor writes before _self itself
        // is released.
        if (p && *p != nullptr) handler(**p, e);
    });
}

void OpenFLPlatform::connect(QUB& engine) {
    qub = &engine;
    listen(stage::Event::KEY_DOWN, [](OpenFLPlatform& p, const stage::Event& e) {
        p.qub->keyboard->keyDown(e.keyCode);
        // Character codes below 32 reach keyDown only, never keyPress.
        if (e.charCode >= 32) p.qub->keyboard->keyPress(e.charCode);
    });
    listen(stage::Event::KEY_UP, [](OpenFLPlatform& p, const stage::Event& e) { p.qub->keyboard->keyUp(e.keyCode); });
    listen(stage::Event::MOUSE_MOVE, [](OpenFLPlatform& p, const stage::Event& e) {
        int x = 0;
        int y = 0;
        // Pointer events that arrive before the bitmap exists, or while it is scaled to zero, are
        // dropped rather than given coordinates.
        if (p.toFrame(e, x, y)) p.qub->mouse->moveTo(x, y);
    });
    listen(stage::Event::MOUSE_DOWN, [](OpenFLPlatform& p, const stage::Event& e) {
        int x = 0;
        int y = 0;
        if (p.toFrame(e, x, y)) p.qub->mouse->push(input::MouseButton::LEFT, x, y);
    });
    listen(stage::Event::MOUSE_UP, [](OpenFLPlatform& p, const stage::Event& e) {
        int x = 0;
        int y = 0;
        if (p.toFrame(e, x, y)) p.qub->mouse->release(input::MouseButton::LEFT, x, y);
    });
    if (autosize) {
        listen(stage::Event::RESIZE, [](OpenFLPlatform& p, const stage::Event&) { p.resize(); });
        resize();
    }
    // Reading the clock here makes the first frame's dt the time since connect.
    lastTime = stage::getTimer();
}

bool OpenFLPlatform::toFrame(const stage::Event& e, int& x, int& y) const {
    if (!bitmap) return false;
    // A zero scale (the frame fitted to a window without area) has no inverse.
    if (!(bitmap->scaleX != 0.0 && std::isfinite(bitmap->scaleX) && bitmap->scaleY != 0.0 &&
          std::isfinite(bitmap->scaleY))) {
        return false;
    }
    // globalToLocal undoes the bitmap's scale and offset. For example, with scale 2 and x at 100,
    // stage x 140 maps to frame x 20.
    const stage::Point p = bitmap->globalToLocal({e.stageX, e.stageY});
    x = toInt(p.x);
    y = toInt(p.y);
    return true;
}

void OpenFLPlatform::onEnterFrame(const stage::Event&) {
    if (qub == nullptr) return;
    const std::int32_t now = stage::getTimer();
    // elapsedSeconds subtracts in unsigned arithmetic, so a reading of -2147483648 that follows
    // 2147483647 still gives 0.001 s.
    const double dt = elapsedSeconds(lastTime, now);
    qub->update(dt);
    qub->render();
    lastTime = now;
}

void OpenFLPlatform::resize() {
    if (!bitmap || !frameBuffer) return;
    const stage::Stage& s = theStage();
    const int sw = s.stageWidth();
    const int sh = s.stageHeight();
    const int fw = frameBuffer->frameWidth();
    const int fh = frameBuffer->frameHeight();
    // Zero or negative sizes would give a zero or infinite scale, so the last fit is kept.
    if (sw <= 0 || sh <= 0 || fw <= 0 || fh <= 0) return;
    // The smaller ratio fits both sides. For example, a 320×200 frame on an 800×600 stage takes
    // min(2.5, 3) = 2.5, so it becomes 800×500, placed at x 0 and y 50.
    const double scale = std::min(double(sw) / fw, double(sh) / fh);
    bitmap->setWidth(fw * scale);
    bitmap->setHeight(fh * scale);
    bitmap->x = (sw - bitmap->width()) * 0.5;
    bitmap->y = (sh - bitmap->height()) * 0.5;
}

std::shared_ptr<audio::IAudioBuffer> OpenFLPlatform::createAudioBuffer(audio::IAudioStream& stream) {
    return std::make_shared<AudioBuffer>(stream);
}

std::shared_ptr<audio::IAudioMixer> OpenFLPlatform::createAudioMixer() { return std::make_shared<AudioMixer>(); }

std::shared_ptr<display::FrameBuffer> OpenFLPlatform::createFrameBuffer(int width, int height, const Palette& palette) {
    frameBuffer = std::make_shared<FrameBuffer>(width, height, palette);
    // The bitmap is given the frame buffer's own bitmapData pointer, so it shows what the frame
    // buffer draws.
    bitmap = std::make_shared<stage::Bitmap>(frameBuffer->bitmapData);
    container->addChild(bitmap);
    // A resize run from connect returns early while bitmap is null, so a new frame buffer is
    // fitted here. The RESIZE listener covers later stage changes.
    if (autosize) resize();
    return frameBuffer;
}

int OpenFLPlatform::getTimer() const { return stage::getTimer(); }

} // namespace qub::platforms::openfl
