// How the document's colours are to be understood (chunk 0x2007); every new document has one.
#pragma once

#include "ase/chunks/Chunk.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace ase::chunks {

// Its ICC data is read, sized and written only when colorProfileType equals EMBEDDED_ICC; for any
// other type those bytes are ignored.
class ColorProfileChunk : public Chunk {
  public:
    static constexpr std::string_view CLASS_NAME = "ase.chunks.ColorProfileChunk";
    static constexpr int SRGB = 1;
    static constexpr int EMBEDDED_ICC = 2;

    explicit ColorProfileChunk(bool createHeader = false) : Chunk(createHeader, COLOR_PROFILE) {}

    int colorProfileType = SRGB;
    int flags = 0;
    double gamma = 0.0;
    // Must hold a value before write when the type is EMBEDDED_ICC, or write throws after the
    // header and fixed fields are already out.
    std::optional<std::vector<std::uint8_t>> iccProfileData;

    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    [[nodiscard]] static std::shared_ptr<ColorProfileChunk> fromBytes(std::span<const std::uint8_t> payload);
    [[nodiscard]] int getSizeWithoutHeader() const override;
    void write(qub::data::BytesOutput& out) override;
};

} // namespace ase::chunks
