// Shows a bitmap data at the bitmap's position and size, scaled without smoothing so that pixels keep hard edges.
#pragma once

#include "stage/BitmapData.hpp"
#include "stage/DisplayObject.hpp"

#include <memory>

namespace stage {

class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr) : bitmapData(std::move(data)) {}

    std::shared_ptr<BitmapData> bitmapData;

    [[nodiscard]] double naturalWidth() const override { return bitmapData ? bitmapData->width() : 0.0; }
    [[nodiscard]] double naturalHeight() const override { return bitmapData ? bitmapData->height() : 0.0; }
};

} // namespace stage
