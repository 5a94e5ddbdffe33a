// One colour of a palette chunk: RGBA and an optional name.
#pragma once

#include "qub/data/BytesInput.hpp"
#include "qub/data/BytesOutput.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ase::chunks {

class PaletteEntry {
  public:
    static constexpr int SIZE = 6;

    PaletteEntry() = default;
    // color is packed 0xRRGGBBAA; a given name sets the has-name flag.
    explicit PaletteEntry(std::optional<std::string> name, std::optional<std::int32_t> color = std::nullopt);

    int flags = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 0;
    std::optional<std::string> name;

    [[nodiscard]] bool hasName() const { return (flags & 1) != 0; }
    // Setting true raises bit 0; setting false leaves the flags as they are.
    void setHasName(bool v) {
        if (v) flags |= 1;
    }

    [[nodiscard]] int byteSize() const;
    [[nodiscard]] static PaletteEntry fromBytes(std::span<const std::uint8_t> bytes);
    static PaletteEntry read(qub::data::BytesInput& in);
    std::vector<std::uint8_t> toBytes(qub::data::BytesOutput* out = nullptr) const;
    void write(qub::data::BytesOutput& out) const;
    [[nodiscard]] std::string toString() const;
};

} // namespace ase::chunks
