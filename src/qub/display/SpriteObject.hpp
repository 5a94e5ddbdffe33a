// The display-tree node that shows a sprite and plays its frames, forwards or backwards, once or looped.
#pragma once

#include "qub/display/Object.hpp"
#include "qub/display/Sprite.hpp"

#include <any>
#include <functional>
#include <memory>
#include <optional>

namespace qub::display {

class SpriteObject : public Object {
  public:
    explicit SpriteObject(std::shared_ptr<Sprite> sprite, std::optional<ColorMap> colorMap = std::nullopt);

    bool flipX = false;
    bool flipY = false;
    // The animation advances only while set; the owner sets and clears it.
    bool playing = false;
    // 1 forwards, -1 backwards.
    int animDirection = 1;
    bool loop = true;
    // Nothing reads it.
    std::any priority;
    std::shared_ptr<Sprite> sprite;
    bool wrap = false;
    // Seconds counted on the current frame.
    double frameTime = 0;
    int currentFrameIndex = 0;
    // Called once each time an animation without loop runs past its end.
    std::function<void()> stopped = [] {};

    // The frame numbered currentFrameIndex, or null when there is none.
    [[nodiscard]] const SpriteFrame* currentFrame() const noexcept;
    [[nodiscard]] const SpriteFrame* get_currentFrame() const noexcept { return currentFrame(); }

    void update(double dt) override;
};

} // namespace qub::display
