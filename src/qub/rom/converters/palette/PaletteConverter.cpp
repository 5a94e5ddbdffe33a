// Writes the palette block; the count byte cannot hold 256 or more, so that is an error.
#include "qub/rom/converters/palette/PaletteConverter.hpp"

#include "qub/Error.hpp"
#include "qub/data/BytesOutput.hpp"

#include <string>

namespace qub::rom::converters::palette {

std::vector<std::uint8_t> PaletteConverter::getBytes() const {
    if (colors.size() > MAX_COLORS)
        throw Error("Too many palette colours: " + std::to_string(colors.size()) + " (at most 255)");
    data::BytesOutput out;
    out.writeU8(static_cast<std::int64_t>(colors.size()));
    for (const std::int64_t c : colors) out.writeU24(c);
    return out.take();
}

} // namespace qub::rom::converters::palette
