// Sprite objects: drawing the current frame and stepping the animation by the frames' durations.
#include "qub/display/SpriteObject.hpp"

#include "qub/Error.hpp"
#include "qub/Num.hpp"

#include <cmath>

namespace qub::display {

SpriteObject::SpriteObject(std::shared_ptr<Sprite> sprite, std::optional<ColorMap> colorMap)
    : sprite(std::move(sprite)) {
    this->colorMap = std::move(colorMap);
    if (this->sprite) {
        width = this->sprite->width;
        height = this->sprite->height;
    }
    selfRender = [this](FrameBuffer& frameBuffer, double px, double py) {
        if (!this->sprite) return;
        Sprite::drawSprite(frameBuffer, *this->sprite, toInt(std::floor(px)), toInt(std::floor(py)),
                           toInt(std::floor(width)), toInt(std::floor(height)), currentFrameIndex, flipX, flipY, wrap,
                           this->colorMap);
    };
}

const SpriteFrame* SpriteObject::currentFrame() const noexcept {
    if (!sprite || currentFrameIndex < 0 || static_cast<std::size_t>(currentFrameIndex) >= sprite->frames.size()) {
        return nullptr;
    }
    return &sprite->frames[static_cast<std::size_t>(currentFrameIndex)];
}

void SpriteObject::update(double dt) {
    updateChildren(dt);
    if (!sprite || !playing) return;
    // With no current frame there is no duration to step by: the animation waits.
    const SpriteFrame* frame = currentFrame();
    if (!frame) return;
    const double duration = frame->duration / 1000.0;
    const int count = static_cast<int>(sprite->frames.size());
    while (frameTime > duration) {
        // A step that does not shorten frameTime (a duration of 0 or less, or one too small to count against
        // it) would repeat without end: such a frame is shown for one update and its time starts again.
        const double rest = frameTime - duration;
        const bool shortens = rest < frameTime;
        currentFrameIndex = clampToInt(static_cast<std::int64_t>(currentFrameIndex) + animDirection);
        frameTime = shortens ? rest : 0;
        bool ended = false;
        if (animDirection == 1 && currentFrameIndex >= count) {
            if (loop) {
                currentFrameIndex = 0;
            } else {
                playing = false;
                currentFrameIndex = count - 1;
                ended = true;
            }
        } else if (animDirection == -1 && currentFrameIndex < 0) {
            if (loop) {
                currentFrameIndex = count - 1;
            } else {
                currentFrameIndex = 0;
                playing = false;
                ended = true;
            }
        }
        if (ended) {
            if (!stopped) throw Error("Sprite object has no stopped function");
            const std::function<void()> notify = stopped;
            notify();
            // Stopped once: the rest of frameTime does not run past the end again, unless stopped restarted it.
            if (!playing) break;
        }
        if (!shortens) break;
    }
    frameTime += dt;
}

} // namespace qub::display
