// A point in stage or local coordinates.
#pragma once

namespace stage {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

} // namespace stage
