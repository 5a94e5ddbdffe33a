// A plain container to build a display tree from; the document object of a program is one.
#pragma once

#include "stage/DisplayObjectContainer.hpp"

namespace stage {

class Sprite : public DisplayObjectContainer {};

} // namespace stage
