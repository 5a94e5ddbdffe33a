// The engine's frame buffer whose pixels also go, as 0xAARRGGBB colours, straight into the bitmap on the stage.
#pragma once

#include "qub/Color.hpp"
#include "qub/PixelFormat.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "stage/BitmapData.hpp"
#include "stage/Rectangle.hpp"

#include <cstdint>
#include <memory>

namespace qub::platforms::openfl {

class FrameBuffer : public display::FrameBuffer {
  public:
    FrameBuffer(int width, int height, Palette palette);

    // The engine's 0xRRGGBBAA as the bitmap's 0xAARRGGBB.
    [[nodiscard]] static constexpr std::uint32_t toARGB(std::uint32_t c) noexcept {
        return Color::format(c, PixelFormat::ARGB);
    }

    // The whole bitmap.
    stage::Rectangle _rect;
    // The picture on the screen: opaque, black at first.
    std::shared_ptr<stage::BitmapData> bitmapData;

    void setPixel(int x, int y, std::uint32_t color) override { bitmapData->setPixel32(x, y, toARGB(color)); }
    void beginFrame() override {}
    // Fills the bitmap with the index's colour; the index plane keeps what it held.
    void clear(int index) override;
    void endFrame() override {}
};

} // namespace qub::platforms::openfl
