// Turns a resolution into its size in pixels.
#pragma once

#include "qub/Resolution.hpp"

namespace qub::tools {

struct PixelSize {
    int width = 0;
    int height = 0;
};

class ResolutionTools {
  public:
    // Throws qub::Error when the size is negative or does not fit an int.
    [[nodiscard]] static PixelSize pixelSize(const Resolution& resolution);
};

} // namespace qub::tools
