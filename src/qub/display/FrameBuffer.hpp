// The engine's one drawing surface: an index plane of palette indices; every written pixel is handed on,
// as its palette colour, to the virtual setPixel that a platform overrides to put it on screen.
#pragma once

#include "qub/Palette.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace qub::display {

class FrameBuffer {
  public:
    // Throws qub::Error for a negative size. A size of 0 is accepted; with wrap set it then fails on the
    // first setIndex with "Mod by 0 Error.".
    FrameBuffer(int width, int height, Palette palette);
    virtual ~FrameBuffer() = default;

    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // Added to every coordinate given to setIndex; the game shakes the screen with them.
    int scrollX = 0;
    int scrollY = 0;
    // When set, setIndex wraps coordinates around the edges instead of dropping them.
    bool wrap = false;

    // The per-pixel path of every drawing routine: scroll, optional wrap, clip, store the low 8 bits, and
    // pass the palette colour of the whole index to setPixel. Allocates nothing.
    void setIndex(int x, int y, int index) {
        // 64 bits: a scroll offset near the int limits must not overflow.
        std::int64_t px = static_cast<std::int64_t>(x) + scrollX;
        std::int64_t py = static_cast<std::int64_t>(y) + scrollY;
        if (wrap) {
            px = wrapCoordinate(px, _width);
            py = wrapCoordinate(py, _height);
        }
        if (px < 0 || py < 0 || px >= _width || py >= _height) return;
        _indecies[static_cast<std::size_t>(py * _width + px)] = static_cast<std::uint8_t>(index);
        setPixel(static_cast<int>(px), static_cast<int>(py), _palette.get(index));
    }

    // The index plane's byte at linear position y * width + x (x is not tested against the width on its
    // own); 0 outside the plane. No scroll and no wrap.
    [[nodiscard]] int getIndex(int x, int y) const noexcept {
        const std::int64_t at = static_cast<std::int64_t>(y) * _width + x;
        return at < 0 || at >= static_cast<std::int64_t>(_indecies.size()) ? 0
                                                                           : _indecies[static_cast<std::size_t>(at)];
    }

    [[nodiscard]] bool checkBounds(int x, int y) const noexcept {
        return x >= 0 && x < _width && y >= 0 && y < _height;
    }

    [[nodiscard]] int frameWidth() const noexcept { return _width; }
    [[nodiscard]] int frameHeight() const noexcept { return _height; }
    [[nodiscard]] int get_frameWidth() const noexcept { return _width; }
    [[nodiscard]] int get_frameHeight() const noexcept { return _height; }

    [[nodiscard]] const Palette& palette() const noexcept { return _palette; }
    // The whole index plane, row-major.
    [[nodiscard]] std::span<const std::uint8_t> indecies() const noexcept { return _indecies; }

    // x, y inside the frame; colour 0xRRGGBBAA. The base does nothing.
    virtual void setPixel(int x, int y, std::uint32_t color) {
        (void)x;
        (void)y;
        (void)color;
    }
    virtual void beginFrame() {}
    // Fills the index plane with the low 8 bits of the index; calls no setPixel.
    virtual void clear(int index);
    virtual void endFrame() {}

  protected:
    // Mathematical modulo into 0 .. size - 1.
    [[nodiscard]] static std::int64_t wrapCoordinate(std::int64_t v, int size) {
        if (v >= 0 && v < size) return v; // the common case needs no division
        if (size == 0) throwModByZero();
        const std::int64_t r = v % size;
        return r < 0 ? r + size : r;
    }
    [[noreturn]] static void throwModByZero();

    const int _width;
    const int _height;
    const Palette _palette;
    std::vector<std::uint8_t> _indecies;
};

} // namespace qub::display
