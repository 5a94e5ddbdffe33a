// Cutting blocks out of byte images: every row is checked against the source before anything is allocated.
#include "qub/tools/BytesTools.hpp"

#include "qub/Error.hpp"

#include <algorithm>

namespace qub::tools {

std::vector<std::uint8_t> BytesTools::copyRect(std::span<const std::uint8_t> src, int srcWidth, int x, int y, int w,
                                               int h, int bytesPerPixel) {
    // 128 bits: the products of three ints can pass 64 bits.
    using Wide = __int128;
    const Wide rowBytes = static_cast<Wide>(w) * bytesPerPixel;
    if (rowBytes < 0 || h < 0) throw Error(OUT_OF_BOUNDS);
    if (h == 0) return {};
    const auto rowStart = [&](Wide r) { return ((y + r) * srcWidth + x) * bytesPerPixel; };
    const Wide size = static_cast<Wide>(src.size());
    // The row starts are a linear function of the row, so the first and the last bound all others.
    for (const Wide r : {Wide{0}, static_cast<Wide>(h) - 1}) {
        const Wide start = rowStart(r);
        if (start < 0 || start + rowBytes > size) throw Error(OUT_OF_BOUNDS);
    }
    const auto row = static_cast<std::size_t>(rowBytes);
    std::vector<std::uint8_t> result(row * static_cast<std::size_t>(h));
    for (int r = 0; r < h; ++r) {
        const auto start = static_cast<std::size_t>(rowStart(r));
        std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(start), row,
                    result.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(r)));
    }
    return result;
}

} // namespace qub::tools
