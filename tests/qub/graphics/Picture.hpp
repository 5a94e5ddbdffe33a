// Test helpers for pixel-exact pictures: a frame buffer that records every pixel handed to the platform,
// and a text form of the index plane ('.' for 0, then 1-9, a-z for 10-35).
#pragma once

#include "qub/Palette.hpp"
#include "qub/display/FrameBuffer.hpp"

#include <string>
#include <utility>
#include <vector>

namespace qub::test {

// Palette colour i is 0x0000iiFF for i < 256, so a recorded colour names its index.
inline Palette indexPalette() {
    std::vector<std::uint32_t> colors(256);
    for (std::uint32_t i = 0; i < 256; ++i) colors[i] = i;
    return Palette(colors);
}

struct Point {
    int x, y, index;
    bool operator==(const Point&) const = default;
};

class RecordingFrameBuffer : public display::FrameBuffer {
  public:
    RecordingFrameBuffer(int w, int h) : FrameBuffer(w, h, indexPalette()) {}
    std::vector<Point> points;
    void setPixel(int x, int y, std::uint32_t color) override {
        points.push_back({x, y, static_cast<int>(color >> 8)});
    }
};

inline char pixelChar(int v) {
    if (v == 0) return '.';
    if (v < 10) return static_cast<char>('0' + v);
    if (v < 36) return static_cast<char>('a' + v - 10);
    return '#';
}

// Rows joined by '|', e.g. "..1.|.11.".
inline std::string dump(const display::FrameBuffer& fb) {
    std::string out;
    for (int y = 0; y < fb.frameHeight(); ++y) {
        if (y) out += '|';
        for (int x = 0; x < fb.frameWidth(); ++x) out += pixelChar(fb.getIndex(x, y));
    }
    return out;
}

} // namespace qub::test
