/*
 * Reads and writes the fixed Aseprite file header field by field in file order. Reading rejects a
 * wrong magic number and nonzero reserved double words. Writing emits the same order with zeros in
 * every reserved and padding slot. The field widths add up to 128 bytes: 44 bytes of fields and 84
 * of padding.
 */
#include "ase/AseHeader.hpp"

#include "qub/Error.hpp"
#include "qub/data/BytesInput.hpp"

namespace ase {

AseHeader AseHeader::fromBytes(std::span<const std::uint8_t> bytes) {
    qub::data::BytesInput in(bytes);
    AseHeader h;
    h.fileSize = in.readI32();
    h.magic = in.readU16();
    if (h.magic != ASEPRITE_MAGIC) throw qub::Error("Invalid magic number (should be 0xA5E0)");
    h.frames = in.readU16();
    h.width = in.readU16();
    h.height = in.readU16();
    h.colorDepth = in.readU16();
    h.flags = in.readI32();
    h.speed = in.readU16();
    // Offsets 20 and 24: the fields before them take 4 + 2 * 5 + 4 + 2 = 20 bytes.
    if (in.readI32() != 0) throw qub::Error("DWORDs at 20 and 24 should be zero");
    if (in.readI32() != 0) throw qub::Error("DWORDs at 20 and 24 should be zero");
    h.paletteEntry = in.readU8();
    // Three reserved bytes follow the palette entry; they are skipped and not kept.
    in.skip(3);
    h.colorsNumber = in.readU16();
    h.pixelWidth = in.readU8();
    h.pixelHeight = in.readU8();
    h.gridX = in.readI16();
    h.gridY = in.readI16();
    h.gridWidth = in.readU16();
    h.gridHeight = in.readU16();
    // Padding after the grid fields brings the header from 44 to 128 bytes.
    in.skip(84);
    return h;
}

void AseHeader::write(qub::data::BytesOutput& out) {
    out.writeI32(fileSize);
    out.writeU16(magic);
    out.writeU16(frames);
    out.writeU16(width);
    out.writeU16(height);
    out.writeU16(colorDepth);
    out.writeI32(flags);
    out.writeU16(speed);
    out.writeI32(0);
    out.writeI32(0);
    out.writeU8(paletteEntry);
    // Skipped bytes are always written as zeros, so a read-then-write copy keeps the stored fields
    // but not whatever those bytes held.
    for (int i = 0; i < 3; ++i) out.writeU8(0);
    out.writeU16(colorsNumber);
    out.writeU8(pixelWidth);
    out.writeU8(pixelHeight);
    out.writeI16(gridX);
    out.writeI16(gridY);
    out.writeU16(gridWidth);
    out.writeU16(gridHeight);
    for (int i = 0; i < 84; ++i) out.writeU8(0);
}

std::string AseHeader::toString() const {
    std::string s = "AseHeader:";
    // Each field goes on its own indented line as a plain decimal integer, flags and magic
    // included.
    const auto line = [&s](const char* name, int v) { s += std::string("\n  ") + name + ": " + std::to_string(v); };
    line("fileSize", fileSize);
    line("magic", magic);
    line("frames", frames);
    line("width", width);
    line("height", height);
    line("colorDepth", colorDepth);
    line("flags", flags);
    line("speed", speed);
    line("paletteEntry", paletteEntry);
    line("colorsNumber", colorsNumber);
    line("pixelWidth", pixelWidth);
    line("pixelHeight", pixelHeight);
    line("gridX", gridX);
    line("gridY", gridY);
    line("gridWidth", gridWidth);
    line("gridHeight", gridHeight);
    return s;
}

} // namespace ase
