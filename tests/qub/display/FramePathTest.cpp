// Seeded random scenes (sprites with flips, repeats and colour maps hanging over every edge; tile maps with flips,
// turns, colour maps, index maps, scroll that wraps and scanline functions; frame-buffer scroll and wrap) drawn
// through the block writers into the plain frame buffer and the back end's, and through a plain per-pixel
// reference written from the drawing rules into a frame buffer that takes every pixel through setPixel. Index
// planes and the colours on screen must match byte for byte.
#include "qub/Random.hpp"
#include "qub/display/Sprite.hpp"
#include "qub/platforms/openfl/FrameBuffer.hpp"
#include "qub/tiles/Tilemap.hpp"
#include "stage/IndexExpander.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using qub::ColorMap;
using qub::display::FrameBuffer;
using qub::display::Sprite;
using qub::display::SpriteFrame;
using qub::tiles::Tilemap;
using qub::tiles::Tileset;

int pick(int lo, int hi) { return lo + static_cast<int>(qub::random() * (hi - lo + 1)); }
bool coin() { return qub::random() < 0.5; }

// Takes every pixel through setPixel, as the back end once did: its pixels are what the screen must show. Its
// clear repaints the pixels and, like the base's, fills the index plane only when asked to.
class PixelFrameBuffer : public FrameBuffer {
  public:
    PixelFrameBuffer(int w, int h, qub::Palette p, bool clearsPlane)
        : FrameBuffer(w, h, std::move(p)), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0),
          clearsPlane(clearsPlane) {}
    void setPixel(int x, int y, std::uint32_t c) override {
        pixels[static_cast<std::size_t>(y * frameWidth() + x)] = qub::platforms::openfl::FrameBuffer::toARGB(c);
    }
    void clear(int index) override {
        if (clearsPlane) FrameBuffer::clear(index);
        std::fill(pixels.begin(), pixels.end(), qub::platforms::openfl::FrameBuffer::toARGB(palette().get(index)));
    }
    std::vector<std::uint32_t> pixels;
    bool clearsPlane;
};

int mod(std::int64_t v, std::int64_t m) { return static_cast<int>(((v % m) + m) % m); }

// The sprite rule, pixel by pixel.
void referenceSprite(FrameBuffer& fb, const Sprite& s, int x, int y, int w, int h, int frame, bool flipX, bool flipY,
                     bool wrap, const std::optional<ColorMap>& cmap) {
    if (frame < 0 || frame >= static_cast<int>(s.frames.size())) return;
    const auto& data = s.frames[static_cast<std::size_t>(frame)].data;
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            const int sc = mod(flipX ? s.width - 1 - c : c, s.width);
            const int sr = mod(flipY ? s.height - 1 - r : r, s.height);
            const std::size_t at = static_cast<std::size_t>(sr * s.width + sc);
            const int v = at < data.size() ? data[at] : 0;
            if (v == 0) continue;
            int tx = x + c, ty = y + r;
            if (wrap) {
                tx = mod(tx, fb.frameWidth());
                ty = mod(ty, fb.frameHeight());
            } else if (tx < 0 || ty < 0 || tx >= fb.frameWidth() || ty >= fb.frameHeight()) {
                continue;
            }
            const int index = cmap ? cmap->get(v) : v;
            if (index != 0) fb.setIndex(tx, ty, index);
        }
    }
}

// The tile-map rule, pixel by pixel.
void referenceTilemap(FrameBuffer& fb, const Tilemap& m, int x, int y, int width, int height, double sx0, double sy0,
                      const Tilemap::ScanlineFunc& scanline) {
    const Tilemap::ScrollSetter setter = [&](std::optional<double> a, std::optional<double> b) {
        if (a) sx0 = *a;
        if (b) sy0 = *b;
    };
    const auto wrapScroll = [](double s, double size) {
        if (s < 0) s = std::fmod(s, size) + size;
        if (s >= size) s = std::fmod(s, size);
        return s;
    };
    for (int l = 0; l < height; ++l) {
        const int ty = y + l;
        if (ty < 0 || ty >= fb.frameHeight()) continue;
        if (scanline) scanline(l, setter);
        const int n = m.tileSize();
        const int srcY = static_cast<int>(std::floor(l + wrapScroll(sy0, double(m.pixelHeight()))));
        const int cy = (srcY / n) % m.vTiles, py = srcY % n;
        for (int c = 0; c < width; ++c) {
            const int tx = x + c;
            if (tx < 0 || tx >= fb.frameWidth()) continue;
            const int srcX = static_cast<int>(std::floor(c + wrapScroll(sx0, double(m.pixelWidth()))));
            const int cx = (srcX / n) % m.hTiles, px = srcX % n;
            const auto r = m.get(cx, cy);
            if (!r || r->index <= 0 || r->index - 1 >= m.tileset->numTiles()) continue;
            int v = m.readTilePixel(cx, cy, px, py);
            if (r->colorMap) {
                v = r->colorMap->get(v);
            } else if (m.colorMap) {
                v = m.colorMap->get(v);
            }
            if (v != 0) fb.setIndex(tx, ty, v);
        }
    }
}

std::optional<ColorMap> randomColorMap(bool wide) {
    if (qub::random() < 0.6) return std::nullopt;
    ColorMap cmap;
    for (int i = pick(1, 5); i > 0; --i) cmap.set(pick(0, 12), wide && coin() ? pick(-3, 300) : pick(0, 12));
    return cmap;
}

std::shared_ptr<Sprite> randomSprite(int maxSide) {
    const int w = pick(1, maxSide), h = pick(1, maxSide);
    auto s = std::make_shared<Sprite>(w, h);
    for (int f = pick(1, 2); f > 0; --f) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h));
        for (auto& p : px) p = static_cast<std::uint8_t>(coin() ? 0 : pick(1, 12));
        s->addFrame(std::move(px), 100);
    }
    return s;
}

// Big tiles are taller than a band of the widest lines the tile-map writer puts together at once.
std::shared_ptr<Tilemap> randomTilemap(bool wide, bool bigTiles) {
    const int n = bigTiles ? pick(17, 40) : coin() ? 8 : pick(1, 6);
    auto set = std::make_shared<Tileset>(n, 16, 16);
    for (int k = pick(1, 6); k > 0; --k) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n));
        for (auto& p : px) p = static_cast<std::uint8_t>(qub::random() < 0.3 ? 0 : pick(1, 12));
        // Now and then a tile whose buffer is short: its missing pixels read as 0.
        if (qub::random() < 0.1) px.resize(px.size() / 2);
        set->addTile(std::make_shared<qub::tiles::Tile>(n, std::move(px)));
    }
    auto map = std::make_shared<Tilemap>(set, pick(1, 9), pick(1, 7), randomColorMap(wide));
    for (int y = 0; y < map->vTiles; ++y)
        for (int x = 0; x < map->hTiles; ++x) {
            if (qub::random() < 0.15) continue;
            map->set(x, y, pick(-1, set->numTiles() + 1), coin(), coin(), coin(),
                     qub::random() < 0.2 ? randomColorMap(wide) : std::nullopt);
        }
    if (qub::random() < 0.2) {
        map->indexMap = std::vector<int>();
        for (int k = 0; k < set->numTiles(); ++k) map->indexMap->push_back(pick(1, set->numTiles()));
    }
    return map;
}

// One scene, drawn by `draw` (true: through the engine's drawing routines; false: the reference).
using Scene = std::function<void(FrameBuffer&, bool)>;

Scene randomScene(int fw, int fh, bool wide, bool bigTiles) {
    struct SpriteDraw {
        std::shared_ptr<Sprite> sprite;
        int x, y, w, h, frame;
        bool fx, fy, wrap;
        std::optional<ColorMap> cmap;
    };
    struct MapDraw {
        std::shared_ptr<Tilemap> map;
        int x, y, w, h;
        double sx, sy;
        bool scanline;
    };
    std::vector<SpriteDraw> sprites;
    std::vector<MapDraw> maps;
    std::vector<int> order;
    for (int i = pick(1, 4); i > 0; --i) {
        auto m = randomTilemap(wide, bigTiles);
        const double scrolls[] = {0, 3.5, -7, 1e6 + 0.25, -0.999999999999, double(m->pixelWidth()) * 3 + 1};
        maps.push_back({m, pick(-20, fw / 2), pick(-20, fh / 2), pick(0, fw + 30), pick(0, fh + 30),
                        scrolls[pick(0, 5)], scrolls[pick(0, 5)], qub::random() < 0.3});
        order.push_back(-static_cast<int>(maps.size()));
    }
    for (int i = pick(5, 40); i > 0; --i) {
        // Big scenes also have sprites wider than the 64 pixels that a row writer takes at once.
        auto s = randomSprite(bigTiles ? 150 : 20);
        const int w = coin() ? s->width : pick(0, 3 * s->width);
        const int h = coin() ? s->height : pick(0, 3 * s->height);
        sprites.push_back(
            {s, pick(-25, fw + 5), pick(-25, fh + 5), w, h, pick(-1, 2), coin(), coin(), coin(), randomColorMap(wide)});
        order.push_back(static_cast<int>(sprites.size()));
    }
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(pick(0, int(i) - 1))]);
    const int scrollX = coin() ? 0 : pick(-40, 40), scrollY = coin() ? 0 : pick(-40, 40);
    const bool fbWrap = coin();
    const int background = pick(0, 12);
    return [=](FrameBuffer& fb, bool engine) {
        fb.scrollX = scrollX;
        fb.scrollY = scrollY;
        fb.wrap = fbWrap;
        fb.clear(background);
        for (int k : order) {
            if (k > 0) {
                const SpriteDraw& d = sprites[static_cast<std::size_t>(k - 1)];
                if (engine) {
                    Sprite::drawSprite(fb, *d.sprite, d.x, d.y, d.w, d.h, d.frame, d.fx, d.fy, d.wrap, d.cmap);
                } else {
                    referenceSprite(fb, *d.sprite, d.x, d.y, d.w, d.h, d.frame, d.fx, d.fy, d.wrap, d.cmap);
                }
            } else {
                const MapDraw& d = maps[static_cast<std::size_t>(-k - 1)];
                // A scanline function that shifts the picture now and then, as a heat haze would.
                const Tilemap::ScanlineFunc haze = [](int line, const Tilemap::ScrollSetter& set) {
                    if (line % 5 == 0) set(line * 0.75, std::nullopt);
                };
                const Tilemap::ScanlineFunc f = d.scanline ? haze : nullptr;
                if (engine) {
                    Tilemap::drawTilemap(fb, *d.map, d.x, d.y, d.w, d.h, d.sx, d.sy, true, f);
                } else {
                    referenceTilemap(fb, *d.map, d.x, d.y, d.w, d.h, d.sx, d.sy, f);
                }
            }
        }
    };
}

qub::Palette palette(int size) {
    std::vector<std::uint32_t> colors;
    for (int i = 0; i < size; ++i) colors.push_back(static_cast<std::uint32_t>(i) * 0x0A0B0C + 0x010203);
    return qub::Palette(colors);
}

TEST(FramePathTest, BlocksDrawWhatThePerPixelRulesDraw) {
    const struct {
        const char* name;
        int width, height, colors;
        bool wide, bigTiles;
    } cases[] = {
        {"game frame", 256, 320, 20, false, false},
        {"small frame, every edge crossed", 37, 29, 20, false, false},
        {"colour maps beyond a byte", 64, 48, 20, true, false},
        {"a palette of 300 colours", 40, 30, 300, true, false},
        {"one pixel", 1, 1, 20, false, false},
        {"lines wider than a band's buffer, tiles taller than its lines, wide sprites", 1500, 40, 20, true, true},
    };
    // With the processor's wide block writers and expander where it has them, and with the portable ones.
    for (const bool wide : {true, false}) {
        // Back to the default when the test ends, also by a failed assertion.
        const struct Portable {
            explicit Portable(bool wide) {
                FrameBuffer::allowWideRows(wide);
                stage::IndexExpander::allowWide(wide);
            }
            ~Portable() {
                FrameBuffer::allowWideRows(true);
                stage::IndexExpander::allowWide(true);
            }
        } portable(wide);
        for (const auto& c : cases) {
            for (std::uint64_t seed = 1; seed <= 40; ++seed) {
                qub::seedRandom(seed * 7919 + static_cast<std::uint64_t>(c.width));
                const Scene scene = randomScene(c.width, c.height, c.wide, c.bigTiles);
                PixelFrameBuffer reference(c.width, c.height, palette(c.colors), false);
                scene(reference, false);
                PixelFrameBuffer plainReference(c.width, c.height, palette(c.colors), true);
                scene(plainReference, false);
                FrameBuffer plain(c.width, c.height, palette(c.colors));
                scene(plain, true);
                qub::platforms::openfl::FrameBuffer backEnd(c.width, c.height, palette(c.colors));
                scene(backEnd, true);
                // The engine's routines on a frame buffer that takes every pixel: the order-keeping path.
                PixelFrameBuffer pixels(c.width, c.height, palette(c.colors), false);
                scene(pixels, true);
                const auto bytes = [](const FrameBuffer& fb) {
                    return std::vector<std::uint8_t>(fb.indecies().begin(), fb.indecies().end());
                };
                ASSERT_EQ(bytes(plain), bytes(plainReference)) << c.name << ", seed " << seed;
                ASSERT_EQ(bytes(backEnd), bytes(reference)) << c.name << ", seed " << seed;
                ASSERT_EQ(bytes(pixels), bytes(reference)) << c.name << ", seed " << seed;
                ASSERT_EQ(pixels.pixels, reference.pixels) << c.name << ", seed " << seed;
                const auto shown = backEnd.bitmapData->pixels();
                ASSERT_EQ(std::vector<std::uint32_t>(shown.begin(), shown.end()), reference.pixels)
                    << c.name << ", seed " << seed << (wide ? "" : ", portable path");
            }
        }
    }
}

// What the back end shows stays right across the cases that send pixels straight into the bitmap: a colour no
// byte of the screen plane shows, a write into the bitmap from outside, and the clear that links them again.
TEST(FramePathTest, BackEndShowsEveryPixelAcrossItsModes) {
    qub::platforms::openfl::FrameBuffer fb(4, 2, palette(300));
    PixelFrameBuffer ref(4, 2, palette(300), false);
    const std::function<void(FrameBuffer&)> steps[] = {
        [](FrameBuffer& f) { f.setIndex(0, 0, 5); },
        [](FrameBuffer& f) { f.setIndex(1, 0, 299); }, // beyond a byte, inside the palette
        [](FrameBuffer& f) { f.setIndex(2, 0, 7); },
        [](FrameBuffer& f) { f.clear(3); },
        [](FrameBuffer& f) { f.setIndex(3, 1, 300); }, // outside the palette: colour 0
        [](FrameBuffer& f) { f.setPixel(0, 1, 0x11223344); },
        [](FrameBuffer& f) { f.setIndex(1, 1, 9); },
        [](FrameBuffer& f) { f.clear(-1); },
        [](FrameBuffer& f) { f.setIndex(2, 1, 2); },
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i](fb);
        steps[i](ref);
        const auto shown = fb.bitmapData->pixels();
        ASSERT_EQ(std::vector<std::uint32_t>(shown.begin(), shown.end()), ref.pixels) << "after step " << i;
        ASSERT_EQ(fb.getIndex(1, 1), ref.getIndex(1, 1)) << "after step " << i;
    }
    // Pixels read back through getPixel32 are current too.
    fb.setIndex(3, 0, 4);
    EXPECT_EQ(fb.bitmapData->getPixel32(3, 0), qub::platforms::openfl::FrameBuffer::toARGB(palette(300).get(4)));
}

} // namespace
