// A picture of 0xAARRGGBB pixels that a bitmap shows on the stage. It may follow a plane of palette indices
// (the engine's frame buffer): its pixels are then those indices through a colour table, made only when they
// are read, and a driver can expand the indices straight into the window's own format instead.
#pragma once

#include "qub/Error.hpp"
#include "stage/IndexExpander.hpp"
#include "stage/Rectangle.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace stage {

// What a picture can follow: width × height indices, row-major, and the colour of each index.
class IndexedSource {
  public:
    virtual ~IndexedSource() = default;
    // Whether the indices or the colours changed since the last call.
    virtual bool takeChanges() = 0;
    [[nodiscard]] virtual const std::uint8_t* indices() const = 0;
    // 0xAARRGGBB of each index.
    [[nodiscard]] virtual const std::array<std::uint32_t, 256>& colors() const = 0;
    // Someone wrote into the picture itself: from now on its own pixels are the truth, not the indices.
    virtual void detached() = 0;
};

class BitmapData {
  public:
    // Larger pictures than any window could show are refused before anything is allocated.
    static constexpr int MAX_SIDE = 16384;

    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF)
        : _width(width), _height(height), _transparent(transparent) {
        if (width < 0 || height < 0 || width > MAX_SIDE || height > MAX_SIDE) {
            throw qub::Error("Invalid bitmap size: " + std::to_string(width) + " x " + std::to_string(height));
        }
        _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fillColor);
    }

    [[nodiscard]] int width() const noexcept { return _width; }
    [[nodiscard]] int height() const noexcept { return _height; }
    [[nodiscard]] bool transparent() const noexcept { return _transparent; }
    [[nodiscard]] Rectangle rect() const noexcept { return {0, 0, double(_width), double(_height)}; }

    // Writes outside the picture are ignored. The value is stored as given; an opaque picture is drawn without
    // blending, so its alpha byte does not show.
    void setPixel32(int x, int y, std::uint32_t color) noexcept {
        ownPixels();
        ++_version;
        if (static_cast<unsigned>(x) < static_cast<unsigned>(_width) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(_height)) {
            _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] =
                color;
        }
    }

    [[nodiscard]] std::uint32_t getPixel32(int x, int y) const noexcept {
        settle();
        if (static_cast<unsigned>(x) < static_cast<unsigned>(_width) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(_height)) {
            return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                           static_cast<std::size_t>(x)];
        }
        return 0;
    }

    // Fills the part of the rectangle that lies inside the picture (fractional edges are truncated; the edges are
    // clamped in floating point, so no size a caller passes can overflow).
    void fillRect(const Rectangle& r, std::uint32_t color) noexcept {
        const auto edge = [](double v, int hi) -> std::int64_t {
            if (!(v > 0.0)) return 0;
            return v >= double(hi) ? hi : static_cast<std::int64_t>(v);
        };
        const std::int64_t x0 = edge(r.x, _width);
        const std::int64_t y0 = edge(r.y, _height);
        const std::int64_t x1 = edge(r.x + r.width, _width);
        const std::int64_t y1 = edge(r.y + r.height, _height);
        ownPixels();
        ++_version;
        if (x0 >= x1 || y0 >= y1) return;
        for (std::int64_t y = y0; y < y1; ++y) {
            auto row = _pixels.begin() + static_cast<std::ptrdiff_t>(y * _width);
            std::fill(row + x0, row + x1, color);
        }
    }

    // Row-major pixels, width × height.
    [[nodiscard]] std::span<const std::uint32_t> pixels() const noexcept {
        settle();
        return _pixels;
    }

    // From now on the pixels are the source's indices through its colours (the source must hold width × height
    // indices and outlive the link, or unfollow first).
    void follow(IndexedSource* source) noexcept {
        _source = source;
        _stale = true;
        ++_version;
    }
    // Makes the pixels current and ends the link, without telling the source.
    void unfollow() noexcept {
        settle();
        _source = nullptr;
    }
    // The source the pixels follow, or null.
    [[nodiscard]] IndexedSource* source() const noexcept { return _source; }
    // A number that changes whenever the picture may have changed: a driver uploads again only then.
    [[nodiscard]] std::uint64_t version() const noexcept {
        poll();
        return _version;
    }

  private:
    void poll() const noexcept {
        if (_source != nullptr && _source->takeChanges()) {
            _stale = true;
            ++_version;
        }
    }
    void settle() const noexcept {
        poll();
        if (!_stale || _source == nullptr) return;
        // The expander's tables are made again only when the colours changed, which is seldom.
        const auto& colors = _source->colors();
        if (!_expander || _expanderColors != colors) {
            _expander = std::make_unique<IndexExpander>(colors);
            _expanderColors = colors;
        }
        _expander->expand(_source->indices(), _pixels.size(), _pixels.data());
        _stale = false;
    }
    // A write from outside: the pixels as they stand become the picture's own.
    void ownPixels() noexcept {
        if (_source == nullptr) return;
        settle();
        IndexedSource* s = _source;
        _source = nullptr;
        s->detached();
    }

    int _width;
    int _height;
    bool _transparent;
    // Brought up to date from the source only when read.
    mutable std::vector<std::uint32_t> _pixels;
    IndexedSource* _source = nullptr;
    mutable bool _stale = false;
    mutable std::uint64_t _version = 0;
    mutable std::unique_ptr<IndexExpander> _expander;
    mutable std::array<std::uint32_t, 256> _expanderColors{};
};

} // namespace stage
