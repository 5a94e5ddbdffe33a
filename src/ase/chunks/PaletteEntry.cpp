/*
 * Converts one palette colour between its fields and its bytes: a flags WORD, four RGBA bytes and,
 * when flag bit 0 is set, a name string. The flag, not whether name holds a value, decides if a
 * name is read, written and counted in byteSize.
 */
#include "ase/chunks/PaletteEntry.hpp"

#include "ase/types/AseIO.hpp"
#include "ase/types/Serializable.hpp"

namespace ase::chunks {

PaletteEntry::PaletteEntry(std::optional<std::string> n, std::optional<std::int32_t> color) {
    if (n) {
        name = std::move(n);
        flags |= 1;
    }
    if (color) {
        // Shifting an unsigned copy splits negative packed values too: 0xFF8000C0 gives red 255,
        // green 128, blue 0, alpha 192.
        const auto c = static_cast<std::uint32_t>(*color);
        red = static_cast<int>(c >> 24 & 0xFF);
        green = static_cast<int>(c >> 16 & 0xFF);
        blue = static_cast<int>(c >> 8 & 0xFF);
        alpha = static_cast<int>(c & 0xFF);
    }
}

// An entry flagged with a name but holding none still counts the empty string that write puts out.
int PaletteEntry::byteSize() const { return SIZE + (hasName() ? types::aseStringSize(name.value_or("")) : 0); }

PaletteEntry PaletteEntry::read(qub::data::BytesInput& in) {
    PaletteEntry e;
    e.flags = in.readU16();
    e.red = in.readU8();
    e.green = in.readU8();
    e.blue = in.readU8();
    e.alpha = in.readU8();
    if (e.hasName()) e.name = types::readAseString(in);
    return e;
}

PaletteEntry PaletteEntry::fromBytes(std::span<const std::uint8_t> bytes) {
    qub::data::BytesInput in(bytes);
    return read(in);
}

void PaletteEntry::write(qub::data::BytesOutput& out) const {
    out.writeU16(flags);
    out.writeU8(red);
    out.writeU8(green);
    out.writeU8(blue);
    out.writeU8(alpha);
    // The flag announces a name, so one is always written with it (empty when none is set).
    if (hasName()) types::writeAseString(out, name.value_or(""));
}

std::vector<std::uint8_t> PaletteEntry::toBytes(qub::data::BytesOutput* out) const {
    return types::serialize(out, [this](qub::data::BytesOutput& o) { write(o); });
}

std::string PaletteEntry::toString() const {
    return "R: " + std::to_string(red) + " G: " + std::to_string(green) + " B: " + std::to_string(blue) +
           " A: " + std::to_string(alpha);
}

} // namespace ase::chunks
