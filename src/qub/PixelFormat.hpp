// The byte orders into which a colour is repacked when it is handed to a platform.
#pragma once

namespace qub {

// Named by the result's bytes, most significant first; BGR and RGB leave the top byte 0.
enum class PixelFormat { ABGR, ARGB, BGR, BGRA, RGB, RGBA };

} // namespace qub
