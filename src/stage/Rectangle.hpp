// An axis-aligned rectangle in pixels.
#pragma once

namespace stage {

struct Rectangle {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

} // namespace stage
