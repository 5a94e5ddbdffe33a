// The engine's frame buffer whose pixels go, as 0xAARRGGBB colours, into the bitmap on the stage. Drawing
// writes indices only, into the index plane and a screen plane (what the bitmap shows, as indices); the bitmap
// follows the screen plane and turns it into colours once, when a driver shows it or someone reads it.
#pragma once

#include "qub/Color.hpp"
#include "qub/PixelFormat.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "stage/BitmapData.hpp"
#include "stage/Rectangle.hpp"

#include <array>
#include <cstdint>
#include <memory>

namespace qub::platforms::openfl {

class FrameBuffer : public display::FrameBuffer, private stage::IndexedSource {
  public:
    FrameBuffer(int width, int height, Palette palette);
    ~FrameBuffer() override;

    // The engine's 0xRRGGBBAA as the bitmap's 0xAARRGGBB.
    [[nodiscard]] static constexpr std::uint32_t toARGB(std::uint32_t c) noexcept {
        return Color::format(c, PixelFormat::ARGB);
    }

    // The whole bitmap.
    stage::Rectangle _rect;
    // The picture on the screen: opaque, black at first.
    std::shared_ptr<stage::BitmapData> bitmapData;

    // Writes the colour into the bitmap itself; from then on pixels go there one by one (as they do after a
    // colour that the screen plane cannot hold) until a clear repaints the whole picture.
    void setPixel(int x, int y, std::uint32_t color) override;
    void beginFrame() override {}
    // Repaints the bitmap with the index's colour; the index plane keeps what it held.
    void clear(int index) override;
    void endFrame() override {}

  protected:
    void storeWideIndex(int x, int y, int index) override;

  private:
    bool takeChanges() override { return takeScreenChanges(); }
    [[nodiscard]] const std::uint8_t* indices() const override {
        return reinterpret_cast<const std::uint8_t*>(_screen.get());
    }
    [[nodiscard]] const std::array<std::uint32_t, 256>& colors() const override { return _colors; }
    void detached() override;

    // The byte of the screen plane that shows the colour, or -1 when none does.
    [[nodiscard]] int screenCode(std::uint32_t argb, int index) const noexcept;
    // Pixels go into the bitmap one by one from now on.
    void goDirect();
    // The bitmap follows the screen plane again.
    void goIndexed();

    std::unique_ptr<display::PlaneByte[]> _screen;
    std::array<std::uint32_t, 256> _colors{};
    // A byte whose colour is 0, the colour of every index outside the palette; -1 when all 256 are taken.
    int _zeroCode = -1;
    bool _direct = false;
};

} // namespace qub::platforms::openfl
