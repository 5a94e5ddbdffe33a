// Builds the luminance order once; every query afterwards reads the two fixed lists.
#include "qub/Palette.hpp"

#include "qub/Color.hpp"
#include "qub/Num.hpp"
#include "qub/Random.hpp"

#include <algorithm>
#include <numeric>

namespace qub {

Palette::Palette(const std::vector<std::uint32_t>& colors) {
    _colors.reserve(colors.size());
    // Each entry is shifted into 0xRRGGBB00 and given alpha 0xFF, so every stored colour is
    // opaque.
    for (const std::uint32_t rgb : colors) _colors.push_back(rgb << 8 | 0xFF);
    std::vector<double> luminance(_colors.size());
    for (std::size_t i = 0; i < _colors.size(); ++i) luminance[i] = Color::get_luminance(_colors[i]);
    _byLuminance.resize(_colors.size());
    std::iota(_byLuminance.begin(), _byLuminance.end(), 0);
    // A stable sort keeps equal luminances in index order, e.g. identical colours at 2 and 5 stay
    // 2 before 5.
    std::stable_sort(_byLuminance.begin(), _byLuminance.end(), [&](int i, int j) {
        return luminance[static_cast<std::size_t>(i)] < luminance[static_cast<std::size_t>(j)];
    });
}

std::vector<int> Palette::getIndecies() const {
    std::vector<int> indices(_colors.size());
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
}

int Palette::closest(std::uint32_t color) const noexcept {
    int best = 0;
    double bestDistance = 0;
    for (std::size_t i = 0; i < _colors.size(); ++i) {
        const double d = Color::distance(_colors[i], color);
        // The first index seeds the best; a later one must be strictly nearer, so the lowest index
        // wins a tie.
        if (i == 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

// The scaled value is truncated toward zero; with no colours the product is 0.
int Palette::rnd() const { return toInt(random() * static_cast<double>(_colors.size())); }

std::vector<int> Palette::sub(const std::vector<std::uint32_t>& colors) const {
    std::vector<int> result;
    result.reserve(colors.size());
    for (const std::uint32_t c : colors) {
        // std::find stops at the first match, so a repeated colour gives its lowest index; alpha
        // is compared too, so a colour whose alpha is not 0xFF never matches.
        const auto it = std::find(_colors.begin(), _colors.end(), c);
        result.push_back(it == _colors.end() ? -1 : static_cast<int>(it - _colors.begin()));
    }
    return result;
}

namespace {
// Positions start .. start + count - 1 of an order, as far as they exist, after a leading 0.
template <typename It> std::vector<int> ramp(It begin, It end, int count, int start) {
    // The leading 0 is there even when no positions fall in range.
    std::vector<int> result{0};
    const auto size = static_cast<std::int64_t>(end - begin);
    const std::int64_t from = std::max<std::int64_t>(start, 0);
    // A negative count counts as 0. With 16 entries, count 4 and start 14, positions 14 and 15 are
    // taken; with start -2, from clamps to 0 while to is 2, so only two positions come.
    const std::int64_t to = std::min<std::int64_t>(static_cast<std::int64_t>(start) + std::max(count, 0), size);
    for (std::int64_t i = from; i < to; ++i) result.push_back(begin[i]);
    return result;
}
} // namespace

std::vector<int> Palette::rampAsc(int count, int start) const {
    return ramp(_byLuminance.begin(), _byLuminance.end(), count, start);
}

std::vector<int> Palette::rampDesc(int count, int start) const {
    // Reverse iterators make position 0 the brightest index.
    return ramp(_byLuminance.rbegin(), _byLuminance.rend(), count, start);
}

} // namespace qub
