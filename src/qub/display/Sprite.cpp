// Sprite construction and the sprite blitter. The blitter visits only the part of the area that can land on
// the frame buffer and steps its source and target positions instead of dividing for every pixel.
#include "qub/display/Sprite.hpp"

#include "qub/Error.hpp"
#include "qub/Num.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/display/SpriteObject.hpp"

#include <algorithm>

namespace qub::display {

namespace {

using i64 = std::int64_t;

bool fits(const std::vector<std::uint8_t>& data, int width, int height) {
    return static_cast<i64>(data.size()) == static_cast<i64>(width) * height;
}

// (a + b) mod m for a, b already in 0 .. m - 1.
inline int addMod(int a, int b, int m) {
    const i64 s = static_cast<i64>(a) + b;
    return static_cast<int>(s >= m ? s - m : s);
}

} // namespace

Sprite::Sprite(int width, int height, std::vector<SpriteFrame> frames)
    : frames(std::move(frames)), width(width), height(height) {
    for (const SpriteFrame& f : this->frames) {
        if (!fits(f.data, width, height)) throw Error("Invalid frame size");
    }
}

void Sprite::addFrame(std::vector<std::uint8_t> data, int duration) {
    if (!fits(data, width, height)) throw Error("Invalid frame size");
    frames.emplace_back(std::move(data), duration);
}

std::shared_ptr<SpriteObject> Sprite::createObject(double x, double y, std::optional<ColorMap> colorMap) {
    auto object = std::make_shared<SpriteObject>(shared_from_this(), std::move(colorMap));
    object->x = x;
    object->y = y;
    return object;
}

void Sprite::drawSprite(FrameBuffer& fb, const Sprite& sprite, int x, int y, std::optional<int> wOpt,
                        std::optional<int> hOpt, int frame, bool flipX, bool flipY, bool wrap,
                        const std::optional<ColorMap>& colorMap) {
    if (frame < 0 || static_cast<std::size_t>(frame) >= sprite.frames.size()) return;
    const int w = wOpt.value_or(sprite.width);
    const int h = hOpt.value_or(sprite.height);
    if (w <= 0 || h <= 0) return;
    const int sw = sprite.width;
    const int sh = sprite.height;
    // The first source position already needs a remainder by the sprite's size.
    if (sw == 0 || sh == 0) (void)qub::wrap(0, 0);
    if (sw < 0 || sh < 0) return;

    const std::vector<std::uint8_t>& data = sprite.frames[static_cast<std::size_t>(frame)].data;
    const i64 size = static_cast<i64>(data.size());
    const ColorMap* cmap = colorMap && !colorMap->map()->empty() ? &*colorMap : nullptr;
    const int fw = fb.frameWidth();
    const int fh = fb.frameHeight();

    i64 rFrom = 0, rTo = h, cFrom = 0, cTo = w;
    if (!wrap) {
        rFrom = std::max<i64>(0, -static_cast<i64>(y));
        rTo = std::min<i64>(h, static_cast<i64>(fh) - y);
        cFrom = std::max<i64>(0, -static_cast<i64>(x));
        cTo = std::min<i64>(w, static_cast<i64>(fw) - x);
        if (rFrom >= rTo || cFrom >= cTo) return;
    } else if (fw == 0 || fh == 0) {
        // Wrapping into an empty frame fails at the first pixel that would be drawn.
        for (i64 at = 0; at < size; ++at) {
            if (data[static_cast<std::size_t>(at)] != 0) (void)qub::wrap(0, 0);
        }
        return;
    }

    const int step = flipX ? -1 : 1;
    const int sc0 = qub::wrap(static_cast<int>(flipX ? sw - 1 - cFrom : cFrom), sw);
    const int tx0 =
        wrap ? addMod(qub::wrap(x, fw), qub::wrap(static_cast<int>(cFrom), fw), fw) : static_cast<int>(x + cFrom);
    const int yw = wrap ? qub::wrap(y, fh) : 0;
    for (i64 r = rFrom; r < rTo; ++r) {
        const int sr = qub::wrap(static_cast<int>(flipY ? sh - 1 - r : r), sh);
        const int ty = wrap ? addMod(yw, qub::wrap(static_cast<int>(r), fh), fh) : static_cast<int>(y + r);
        const i64 rowBase = static_cast<i64>(sr) * sw;
        int sc = sc0;
        int tx = tx0;
        for (i64 c = cFrom; c < cTo; ++c) {
            const i64 at = rowBase + sc;
            const int v = at < size ? data[static_cast<std::size_t>(at)] : 0;
            if (v != 0) {
                const int index = cmap ? cmap->get(v) : v;
                if (index != 0) fb.setIndex(tx, ty, index);
            }
            sc += step;
            if (sc == sw)
                sc = 0;
            else if (sc < 0)
                sc = sw - 1;
            if (++tx == fw && wrap) tx = 0;
        }
    }
}

} // namespace qub::display
