// Sprite construction and the sprite blitter. The blitter visits only the part of the area that can land on
// the frame buffer. Into a frame buffer that takes indices it writes the area as a few rectangular blocks
// (cut where the source repeats or the target wraps), clipped once each; otherwise it steps its source and
// target positions pixel by pixel, in order, for the frame buffer's setPixel.
#include "qub/display/Sprite.hpp"

#include "qub/Error.hpp"
#include "qub/Num.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/display/SpriteObject.hpp"

#include <algorithm>
#include <array>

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

// The colour map as a table over the source bytes, 0 staying 0 (a transparent source pixel stays
// transparent); false when the map gives an index outside 0 .. 255, which only setIndex can take.
constexpr std::array<std::uint8_t, 256> IDENTITY = [] {
    std::array<std::uint8_t, 256> t{};
    for (std::size_t v = 0; v < t.size(); ++v) t[v] = static_cast<std::uint8_t>(v);
    return t;
}();

bool byteTable(const ColorMap& cmap, std::array<std::uint8_t, 256>& lut) {
    lut = IDENTITY;
    for (const auto& [from, to] : *cmap.map()) {
        if (from < 1 || from > 255) continue;
        if (to < 0 || to > 255) return false;
        lut[static_cast<std::size_t>(from)] = static_cast<std::uint8_t>(to);
    }
    return true;
}

// Runs of an axis of the drawn area: positions p .. p + n - 1 of the area whose source and target both go
// on without a jump. Source s0 (already in 0 .. size - 1) steps by dir; the target t0 wraps at `wrapAt` when
// that is positive.
template <class F> void runs(i64 from, i64 to, int s0, int dir, int size, i64 t0, i64 wrapAt, F each) {
    int s = s0;
    i64 t = t0;
    for (i64 p = from; p < to;) {
        i64 n = to - p;
        n = std::min<i64>(n, dir > 0 ? size - s : s + 1);
        if (wrapAt > 0) n = std::min<i64>(n, wrapAt - t);
        each(p, s, t, static_cast<int>(n));
        p += n;
        // A run ends at the edge of the source at the latest, so the next source position is one step past it
        // at most: no remainder needed.
        if (dir > 0) {
            s += static_cast<int>(n);
            if (s == size) s = 0;
        } else {
            s -= static_cast<int>(n);
            if (s < 0) s = size - 1;
        }
        t += n;
        if (wrapAt > 0 && t >= wrapAt) t -= wrapAt;
    }
}

// The whole draw as blocks; false (having drawn nothing) when a case needs the per-pixel path: a frame too
// short for its size, a colour map beyond bytes, or a wrapped area larger than the frame buffer, which
// overdraws itself in an order that blocks do not keep.
bool drawBlocks(FrameBuffer& fb, const Sprite& sprite, const std::vector<std::uint8_t>& data, int x, int y, int w,
                int h, bool flipX, bool flipY, bool wrap, const ColorMap* cmap) {
    const int sw = sprite.width;
    const int sh = sprite.height;
    const int fw = fb.frameWidth();
    const int fh = fb.frameHeight();
    if (static_cast<i64>(data.size()) < static_cast<i64>(sw) * sh) return false;
    std::array<std::uint8_t, 256> table;
    if (cmap != nullptr && !byteTable(*cmap, table)) return false;
    const std::uint8_t* lut = cmap != nullptr ? table.data() : nullptr;
    i64 rFrom = 0, rTo = h, cFrom = 0, cTo = w;
    i64 tx0 = static_cast<i64>(x), ty0 = static_cast<i64>(y);
    if (wrap) {
        if (w > fw || h > fh) return false;
        tx0 = qub::wrap(x, fw);
        ty0 = qub::wrap(y, fh);
    } else {
        rFrom = std::max<i64>(0, -static_cast<i64>(y));
        rTo = std::min<i64>(h, static_cast<i64>(fh) - y);
        cFrom = std::max<i64>(0, -static_cast<i64>(x));
        cTo = std::min<i64>(w, static_cast<i64>(fw) - x);
        if (rFrom >= rTo || cFrom >= cTo) return true;
        tx0 += cFrom;
        ty0 += rFrom;
    }
    const int dirX = flipX ? -1 : 1;
    const int dirY = flipY ? -1 : 1;
    const int sc0 = qub::wrap(static_cast<int>(flipX ? sw - 1 - cFrom : cFrom), sw);
    const int sr0 = qub::wrap(static_cast<int>(flipY ? sh - 1 - rFrom : rFrom), sh);
    runs(rFrom, rTo, sr0, dirY, sh, ty0, wrap ? fh : 0, [&](i64, int sr, i64 ty, int m) {
        runs(cFrom, cTo, sc0, dirX, sw, tx0, wrap ? fw : 0, [&](i64, int sc, i64 tx, int n) {
            fb.writeBlock(static_cast<int>(tx), static_cast<int>(ty), n, m,
                          data.data() + static_cast<std::ptrdiff_t>(sr) * sw + sc,
                          static_cast<std::ptrdiff_t>(dirY) * sw, dirX, lut);
        });
    });
    return true;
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
    if (fb.usesIndices() && drawBlocks(fb, sprite, data, x, y, w, h, flipX, flipY, wrap, cmap)) return;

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
