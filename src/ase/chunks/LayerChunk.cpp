#include "ase/chunks/LayerChunk.hpp"

#include "ase/types/AseIO.hpp"

namespace ase::chunks {

std::shared_ptr<LayerChunk> LayerChunk::fromBytes(std::span<const std::uint8_t> payload) {
    qub::data::BytesInput in(payload);
    auto c = std::make_shared<LayerChunk>();
    c->flags = in.readU16();
    // Read as the WORDs they are on the file, so that every value read can be written back.
    c->layerType = in.readU16();
    c->childLevel = in.readU16();
    c->defaultWidth = in.readU16();
    c->defaultHeight = in.readU16();
    c->blendMode = in.readU16();
    c->opacity = in.readU8();
    in.skip(3);
    c->name = types::readAseString(in);
    // Anything after this (a layer UUID in newer files) is not kept; the file writer clears the
    // header flag that announces it.
    if (c->layerType == TILEMAP_LAYER) c->tilesetIndex = in.readI32();
    return c;
}

int LayerChunk::getSizeWithoutHeader() const {
    return 16 + types::aseStringSize(name) + (layerType == TILEMAP_LAYER ? 4 : 0);
}

void LayerChunk::write(qub::data::BytesOutput& out) {
    writeHeaderBytes(out);
    out.writeU16(flags);
    out.writeU16(layerType);
    out.writeU16(childLevel);
    out.writeU16(defaultWidth);
    out.writeU16(defaultHeight);
    out.writeU16(blendMode);
    out.writeU8(opacity);
    out.writeU8(0), out.writeU8(0), out.writeU8(0);
    types::writeAseString(out, name);
    if (layerType == TILEMAP_LAYER) out.writeI32(tilesetIndex);
}

} // namespace ase::chunks
