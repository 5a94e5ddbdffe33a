// The engine's one drawing surface: an index plane of palette indices; every written pixel is handed on,
// as its palette colour, to the virtual setPixel that a platform overrides to put it on screen. A platform
// that turns indices into colours itself, once per frame, takes the indices instead (see usesIndices), and
// then drawing routines may write whole blocks and runs of pixels at once (writeBlock, fillRuns).
#pragma once

#include "qub/Palette.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace qub::display {

// A byte of a plane. A type of its own, not a character type, so that the compiler knows that a store into a
// plane changes no other field: the per-pixel path then keeps the sizes and offsets in registers.
enum class PlaneByte : std::uint8_t {};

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
    // pass the palette colour of the whole index to setPixel (or, on a frame buffer that takes indices,
    // into its screen plane). Allocates nothing.
    void setIndex(int x, int y, int index) {
        // 64 bits: a scroll offset near the int limits must not overflow.
        std::int64_t px = static_cast<std::int64_t>(x) + scrollX;
        std::int64_t py = static_cast<std::int64_t>(y) + scrollY;
        if (wrap) {
            px = wrapCoordinate(px, _width);
            py = wrapCoordinate(py, _height);
        }
        if (static_cast<std::uint64_t>(px) >= static_cast<std::uint64_t>(_width) ||
            static_cast<std::uint64_t>(py) >= static_cast<std::uint64_t>(_height)) {
            return;
        }
        const std::size_t at =
            static_cast<std::size_t>(py) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(px);
        // One test for every slow case: pixels that must reach setPixel, an index beyond a byte, and the first
        // pixel after the screen's changes were taken, which must mark the screen changed again.
        if ((static_cast<unsigned>(index) | _slowBits) < 256u) [[likely]] {
            _plane[at] = static_cast<PlaneByte>(index);
            _screen[at] = static_cast<PlaneByte>(index);
        } else {
            storeSlow(static_cast<int>(px), static_cast<int>(py), index);
        }
    }

    // The index plane's byte at linear position y * width + x (x is not tested against the width on its
    // own); 0 outside the plane. No scroll and no wrap.
    [[nodiscard]] int getIndex(int x, int y) const noexcept {
        const std::int64_t at = static_cast<std::int64_t>(y) * _width + x;
        return at < 0 || at >= static_cast<std::int64_t>(_size)
                   ? 0
                   : static_cast<int>(_plane[static_cast<std::size_t>(at)]);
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
    [[nodiscard]] std::span<const std::uint8_t> indecies() const noexcept {
        return {reinterpret_cast<const std::uint8_t*>(_plane.get()), _size};
    }

    // True when written pixels need not reach setPixel one by one: this frame buffer keeps indices only (the
    // base itself) or turns them into colours itself. Drawing routines then write runs through writeBlock;
    // otherwise they call setIndex pixel by pixel, in their own order, for the setPixel of a subclass.
    [[nodiscard]] bool usesIndices() {
        if (_sink == Sink::UNRESOLVED) resolveSink();
        return _sink == Sink::INDICES;
    }

    // Exactly what setIndex(x + c, y + r, v) does for every r < h, c < w (in any order) with a non-zero v,
    // where v = src[r * rowStep + c * colStep], taken through lut when one is given (256 entries). The
    // targets must be distinct pixels once scrolled (a block that fits in the frame, or one that is clipped
    // to it), since their order is not kept. The block is clipped (or split at the wrapping edges) once.
    void writeBlock(int x, int y, int w, int h, const std::uint8_t* src, std::ptrdiff_t rowStep, std::ptrdiff_t colStep,
                    const std::uint8_t* lut = nullptr);

    // A run of n pixels of one row, left to right, all of one index.
    struct Run {
        int x, y, n, index;
    };
    // Exactly what setIndex(x + c, y, index) does for every c < n of each run in turn; x + n - 1 must fit an int.
    // While indices go straight into the planes, no wrap is on and every index fits a byte, each run is clipped
    // once and stored as whole bytes, the frame buffer's state read once for all of them; otherwise (pixels for
    // setPixel, an index beyond a byte, wrap) the runs take setIndex pixel by pixel.
    void fillRuns(std::span<const Run> runs);
    void fillRun(int x, int y, int n, int index) {
        const Run run{x, y, n, index};
        fillRuns({&run, 1});
    }

    // Whether writeBlock may use the processor's 64-byte masked stores where it has them (the default); off, every
    // processor takes the portable path, which tests compare with the other.
    static void allowWideRows(bool allow) noexcept;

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
    enum class Sink : std::uint8_t {
        // Decided at the first drawing call, when the object's own class is known.
        UNRESOLVED,
        // Indices only: the index plane, and the screen plane when there is one.
        INDICES,
        // Every written pixel goes to setPixel with its palette colour.
        PIXELS,
    };

    // Mathematical modulo into 0 .. size - 1.
    [[nodiscard]] static std::int64_t wrapCoordinate(std::int64_t v, int size) {
        if (v >= 0 && v < size) return v; // the common case needs no division
        if (size == 0) throwModByZero();
        const std::int64_t r = v % size;
        return r < 0 ? r + size : r;
    }
    [[noreturn]] static void throwModByZero();

    // Whether pixels must reach setPixel when no subclass said so: the base keeps indices only, a subclass
    // that did not choose is taken to override setPixel.
    [[nodiscard]] virtual bool forwardsPixels() const;
    // A pixel with an index outside 0 .. 255 on a frame buffer that takes indices; (x, y) inside the frame,
    // the index plane already written. The base has nothing more to do.
    virtual void storeWideIndex(int x, int y, int index);

    // For a subclass that takes indices: where the screen copy of the indices goes (null for none), and
    // whether pixels go to setPixel instead.
    void useScreenPlane(PlaneByte* screen) noexcept { _screen = screen != nullptr ? screen : _plane.get(); }
    void setForwarding(bool forward) noexcept { setSink(forward ? Sink::PIXELS : Sink::INDICES); }
    [[nodiscard]] bool takeScreenChanges() noexcept {
        const bool changed = _screenChanged;
        _screenChanged = false;
        updateSlowBits();
        return changed;
    }
    void markScreenChanged() noexcept {
        _screenChanged = true;
        updateSlowBits();
    }

    const int _width;
    const int _height;
    const Palette _palette;

  private:
    void setSink(Sink sink) noexcept {
        _sink = sink;
        updateSlowBits();
    }
    // setIndex stores on its own only while indices go straight into the planes and the screen is already
    // marked changed: so it need not mark the screen itself, pixel by pixel.
    void updateSlowBits() noexcept { _slowBits = _sink == Sink::INDICES && _screenChanged ? 0u : 256u; }
    void resolveSink();
    void storeSlow(int x, int y, int index);
    void writeSpan(std::size_t at, const std::uint8_t* src, std::ptrdiff_t colStep, int n, const std::uint8_t* lut);
    void writeBlockPerPixel(int x, int y, int w, int h, const std::uint8_t* src, std::ptrdiff_t rowStep,
                            std::ptrdiff_t colStep, const std::uint8_t* lut);

    std::size_t _size;
    std::unique_ptr<PlaneByte[]> _plane;
    // The screen copy of the indices; the index plane itself when there is none, so that setIndex need not
    // test for it.
    PlaneByte* _screen;
    Sink _sink = Sink::UNRESOLVED;
    bool _screenChanged = false;
    // 0 while setIndex may store on its own, 256 when every pixel takes the slow path.
    unsigned _slowBits = 256u;
};

} // namespace qub::display
