// A picture of palette indices with one or more timed frames, and the engine's only sprite blitter.
#pragma once

#include "qub/ColorMap.hpp"
#include "qub/display/SpriteFrame.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace qub::display {

class FrameBuffer;
class SpriteObject;

class Sprite : public std::enable_shared_from_this<Sprite> {
  public:
    // Throws "Invalid frame size" when a frame does not hold width x height bytes.
    Sprite(int width, int height, std::vector<SpriteFrame> frames = {});

    std::vector<SpriteFrame> frames;
    const int width;
    const int height;

    // Throws "Invalid frame size" (and leaves the frames as they were) when data is not width x height bytes.
    void addFrame(std::vector<std::uint8_t> data, int duration);

    // A display object showing this sprite (which must be held by a shared_ptr), on frame 0, not playing.
    [[nodiscard]] std::shared_ptr<SpriteObject> createObject(double x = 0, double y = 0,
                                                             std::optional<ColorMap> colorMap = std::nullopt);

    // Draws frame `frame` over a w x h area (default the sprite's size; a larger area repeats the frame) with
    // its top-left at (x, y). Index 0 is transparent, and so is an index the colour map turns into 0. With
    // wrap the picture re-enters at the opposite edge, otherwise it is clipped. A frame number that names no
    // frame draws nothing. Throws "Mod by 0 Error." for a sprite of width or height 0 (or a wrapped draw into
    // a frame buffer of width or height 0).
    static void drawSprite(FrameBuffer& frameBuffer, const Sprite& sprite, int x = 0, int y = 0,
                           std::optional<int> w = std::nullopt, std::optional<int> h = std::nullopt, int frame = 0,
                           bool flipX = false, bool flipY = false, bool wrap = true,
                           const std::optional<ColorMap>& colorMap = std::nullopt);
};

} // namespace qub::display
