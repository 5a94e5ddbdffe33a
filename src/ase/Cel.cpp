#include "ase/Cel.hpp"

#include "ase/Ase.hpp"
#include "ase/Frame.hpp"
#include "qub/Error.hpp"
#include "qub/Num.hpp"

#include <algorithm>
#include <limits>

namespace ase {

namespace {
constexpr const char* INVALID_DATA_SIZE = "Invalid data size";

// Bytes of a width x height buffer; a size no buffer could have (negative, or past the 64-bit
// range that two int sizes and four bytes a pixel can reach) gives -1, which matches no buffer.
std::int64_t lengthFor(std::int64_t width, std::int64_t height, int bpp) {
    if (width < 0 || height < 0 || bpp < 0) return -1;
    const std::int64_t pixels = width * height; // both below 2^31, so this fits
    if (bpp != 0 && pixels > std::numeric_limits<std::int64_t>::max() / bpp) return -1;
    return pixels * bpp;
}
} // namespace

Cel::Cel(std::shared_ptr<chunks::CelChunk> c, std::optional<int> celType, Frame* f, int layerIndex,
         std::optional<int> width, std::optional<int> height)
    : frame(f), chunk(c ? std::move(c) : std::make_shared<chunks::CelChunk>(true)) {
    if (celType) chunk->celType = *celType;
    chunk->layerIndex = layerIndex;
    if (celType == chunks::CelChunk::LINKED) return;
    if (width && height) init(*width, *height);
}

int Cel::bytesPerPixel() const {
    if (frame == nullptr || frame->ase == nullptr) throw qub::Error("Cel belongs to no document");
    return qub::toInt(frame->ase->colorDepth() * 0.125);
}

std::span<const std::uint8_t> Cel::pixelData() const {
    return chunk->rawData ? std::span<const std::uint8_t>(*chunk->rawData) : std::span<const std::uint8_t>();
}

int Cel::pixelDataLength() const { return qub::clampToInt(lengthFor(width(), height(), bytesPerPixel())); }

std::vector<std::uint8_t>& Cel::pixels() {
    if (!chunk->rawData) throw qub::Error("Cel has no pixel data");
    return *chunk->rawData;
}

void Cel::init(int w, int h) {
    if (chunk->celType == chunks::CelChunk::LINKED) throw qub::Error("Can't initalize pixel data for a linked cel");
    // A cel built in memory is the program's own request, not outside input: unlike a cel read
    // from a file, it may be as large as memory allows.
    const std::int64_t n = lengthFor(w, h, bytesPerPixel());
    if (n < 0) throw qub::Error(INVALID_DATA_SIZE);
    chunk->width = w;
    chunk->height = h;
    setPixelData(std::vector<std::uint8_t>(static_cast<std::size_t>(n)), w, h);
}

void Cel::setPixelData(std::vector<std::uint8_t> data, std::optional<int> w, std::optional<int> h) {
    if (!w || !h) {
        w = chunk->width;
        h = chunk->height;
    }
    if (static_cast<std::int64_t>(data.size()) != lengthFor(*w, *h, bytesPerPixel()))
        throw qub::Error(INVALID_DATA_SIZE);
    chunk->rawData = std::move(data);
    chunk->width = *w;
    chunk->height = *h;
    chunk->markDataChanged();
}

std::optional<int> Cel::getPixel(int x, int y) const {
    if (x < 0 || x >= width() || y < 0 || y >= height() || !chunk->rawData) return std::nullopt;
    const int bpp = bytesPerPixel();
    const auto& d = *chunk->rawData;
    const std::size_t p =
        static_cast<std::size_t>(bpp) * (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width());
    const auto at = [&d, p](std::size_t i) -> std::uint32_t { return p + i < d.size() ? d[p + i] : 0; };
    switch (frame->ase->colorDepth()) {
    case 8:
        return static_cast<int>(at(0));
    case 16:
        return static_cast<int>(at(0) | at(1) << 8);
    case 32:
        return static_cast<std::int32_t>(at(0) | at(1) << 8 | at(2) << 16 | at(3) << 24);
    default:
        return 0;
    }
}

void Cel::setPixel(int x, int y, int color) {
    if (x < 0 || x >= width() || y < 0 || y >= height()) return;
    const int bpp = bytesPerPixel();
    auto& d = pixels();
    // Checked before writing, so that a malformed buffer is never written past its end.
    if (static_cast<std::int64_t>(d.size()) != lengthFor(width(), height(), bpp)) throw qub::Error(INVALID_DATA_SIZE);
    const std::size_t p =
        static_cast<std::size_t>(bpp) * (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width());
    const auto c = static_cast<std::uint32_t>(color);
    switch (frame->ase->colorDepth()) {
    case 8:
        d[p] = static_cast<std::uint8_t>(c);
        break;
    case 16:
        d[p] = static_cast<std::uint8_t>(c);
        d[p + 1] = static_cast<std::uint8_t>(c >> 8);
        break;
    case 32:
        for (int i = 0; i < 4; ++i) d[p + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c >> (8 * i));
        break;
    default:
        return;
    }
    chunk->markDataChanged();
}

void Cel::fillColor(int color) {
    auto& d = pixels();
    const auto c = static_cast<std::uint32_t>(color);
    // Four bytes a pixel whatever the depth, but never past the end of the buffer.
    const std::size_t n = std::min(d.size(), static_cast<std::size_t>(lengthFor(width(), height(), 4)));
    for (std::size_t i = 0; i < n; ++i) d[i] = static_cast<std::uint8_t>(c >> (8 * (i % 4)));
    chunk->markDataChanged();
}

void Cel::fillIndex(int index) {
    auto& d = pixels();
    std::fill(d.begin(), d.end(), static_cast<std::uint8_t>(index));
    chunk->markDataChanged();
}

void Cel::link(int frameIndex) {
    chunk->celType = chunks::CelChunk::LINKED;
    chunk->linkedFrame = frameIndex;
}

std::shared_ptr<Cel> Cel::clone() const {
    auto copy = chunk->clone();
    const int li = copy->layerIndex;
    return std::make_shared<Cel>(std::move(copy), std::nullopt, frame, li);
}

} // namespace ase
