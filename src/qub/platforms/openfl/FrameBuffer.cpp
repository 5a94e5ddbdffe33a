// The screen plane holds one byte per pixel whose colour is in the table of the palette's first 256 colours.
// A colour that no byte shows (an index outside the palette with a palette of 256 colours or more), or a
// write into the bitmap from outside, sends pixels straight into the bitmap again, as they are drawn; the next
// clear whose colour a byte shows brings the screen plane back, since it repaints every pixel.
#include "qub/platforms/openfl/FrameBuffer.hpp"

#include <cstring>

namespace qub::platforms::openfl {

FrameBuffer::FrameBuffer(int width, int height, Palette palette)
    : display::FrameBuffer(width, height, std::move(palette)), _rect{0, 0, double(frameWidth()), double(frameHeight())},
      bitmapData(std::make_shared<stage::BitmapData>(frameWidth(), frameHeight(), false, 0)),
      _screen(std::make_unique<display::PlaneByte[]>(static_cast<std::size_t>(frameWidth()) *
                                                     static_cast<std::size_t>(frameHeight()))) {
    for (int i = 0; i < 256; ++i) {
        _colors[static_cast<std::size_t>(i)] = toARGB(_palette.get(i));
        if (_zeroCode < 0 && _colors[static_cast<std::size_t>(i)] == 0) _zeroCode = i;
    }
    // The bitmap starts black (0): the screen plane starts with the byte that shows 0, or, when every byte
    // shows a palette colour, the bitmap keeps its own pixels until the first clear links the two.
    if (_zeroCode >= 0) {
        const std::size_t size = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
        if (size != 0) std::memset(_screen.get(), _zeroCode, size);
        goIndexed();
    } else {
        goDirect();
    }
}

FrameBuffer::~FrameBuffer() {
    // The bitmap may outlive this frame buffer on the stage: it keeps the last picture as its own.
    if (bitmapData->source() == static_cast<const stage::IndexedSource*>(this)) bitmapData->unfollow();
}

int FrameBuffer::screenCode(std::uint32_t argb, int index) const noexcept {
    if (static_cast<unsigned>(index) < 256u) return index;
    return argb == 0 ? _zeroCode : -1;
}

void FrameBuffer::goDirect() {
    if (bitmapData->source() == static_cast<const stage::IndexedSource*>(this)) bitmapData->unfollow();
    _direct = true;
    setForwarding(true);
    useScreenPlane(nullptr);
}

void FrameBuffer::goIndexed() {
    _direct = false;
    setForwarding(false);
    useScreenPlane(_screen.get());
    bitmapData->follow(this);
}

void FrameBuffer::detached() {
    // The bitmap has already made its pixels current and let go.
    _direct = true;
    setForwarding(true);
    useScreenPlane(nullptr);
}

void FrameBuffer::setPixel(int x, int y, std::uint32_t color) { bitmapData->setPixel32(x, y, toARGB(color)); }

void FrameBuffer::storeWideIndex(int x, int y, int index) {
    const std::uint32_t color = _palette.get(index);
    const int code = screenCode(toARGB(color), index);
    if (code >= 0) {
        _screen[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] =
            static_cast<display::PlaneByte>(code);
        markScreenChanged();
        return;
    }
    goDirect();
    setPixel(x, y, color);
}

void FrameBuffer::clear(int index) {
    const std::uint32_t color = toARGB(_palette.get(index));
    const int code = screenCode(color, index);
    if (code < 0) {
        if (!_direct) goDirect();
        bitmapData->fillRect(_rect, color);
        return;
    }
    const std::size_t size = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    if (size != 0) std::memset(_screen.get(), code, size);
    markScreenChanged();
    if (_direct) goIndexed();
}

} // namespace qub::platforms::openfl
