/*
 * Reads, sizes, writes and copies one cel chunk, keeping its pixels or tiles both plain and as a
 * zlib stream. Reading inflates the stream at once, capped by the cel's size. Edits change the
 * plain buffer and call markDataChanged; flush, run first by every stream getter, setter and
 * clone, then rebuilds the stream. write uses the stream that getSizeWithoutHeader makes, so the
 * size is asked for before writing.
 */
#include "ase/chunks/CelChunk.hpp"

#include "qub/Error.hpp"
#include "qub/Trace.hpp"
#include "qub/data/BytesInput.hpp"
#include "qub/data/Zlib.hpp"

#include <algorithm>
#include <string>

namespace ase::chunks {

namespace {

// The largest plain size that a cel's stream may inflate to: what its size announces, never
// more than the inflater's own cap.
std::size_t capFor(std::int64_t width, std::int64_t height, std::int64_t bytesPerUnit) {
    // Example: 100 x 50 at 4 bytes gives 20000; width and height are read as 16-bit values, so the
    // product fits.
    const std::int64_t n = width * height * bytesPerUnit;
    return static_cast<std::size_t>(std::min<std::int64_t>(n, static_cast<std::int64_t>(qub::data::MAX_INFLATED)));
}

int bytesPerPixelOf(int colorDepth) {
    // Depths other than 8, 16 or 32 fall back to 4 bytes: 24 gives 3 and so 4.
    const int bpp = colorDepth / 8;
    return bpp == 1 || bpp == 2 || bpp == 4 ? bpp : 4;
}

} // namespace

const std::optional<std::vector<std::uint8_t>>& CelChunk::compressedData() const {
    // Pending pixel changes are compressed first, so the stream returned matches the plain data.
    flush();
    return _compressedData;
}

void CelChunk::setCompressedData(std::optional<std::vector<std::uint8_t>> data) {
    // Flushing first keeps a pending compression from later overwriting the stream set here.
    flush();
    _compressedData = std::move(data);
}

const std::optional<std::vector<std::uint8_t>>& CelChunk::compressedTilemapData() const {
    flush();
    return _compressedTilemapData;
}

void CelChunk::setCompressedTilemapData(std::optional<std::vector<std::uint8_t>> data) {
    flush();
    _compressedTilemapData = std::move(data);
}

void CelChunk::compressData() {
    // Cleared first, so flush does not compress again; an absent buffer deflates as an empty one.
    _pending = false;
    if (celType == COMPRESSED_IMAGE) {
        _compressedData =
            qub::data::deflate(rawData ? std::span<const std::uint8_t>(*rawData) : std::span<const std::uint8_t>(), 9);
    } else if (celType == COMPRESSED_TILEMAP) {
        _compressedTilemapData = qub::data::deflate(
            tilemapData ? std::span<const std::uint8_t>(*tilemapData) : std::span<const std::uint8_t>(), 9);
    }
}

void CelChunk::markDataChanged() {
    // Raw images hold no stream, so only the two compressed types need a later compression.
    if (celType == COMPRESSED_IMAGE || celType == COMPRESSED_TILEMAP) _pending = true;
}

void CelChunk::flush() const {
    // The streams are mutable, but compressData is not const, hence the cast.
    if (_pending) const_cast<CelChunk*>(this)->compressData();
}

std::shared_ptr<CelChunk> CelChunk::fromBytes(std::span<const std::uint8_t> payload, const ReadContext& context) {
    qub::data::BytesInput in(payload);
    auto c = std::make_shared<CelChunk>();
    // Sixteen fixed bytes: layer, position, opacity, type, z index and five reserved bytes.
    c->layerIndex = in.readU16();
    c->xPosition = in.readI16();
    c->yPosition = in.readI16();
    c->opacity = in.readU8();
    c->celType = in.readU16();
    c->zIndex = in.readI16();
    in.skip(5);
    switch (c->celType) {
    case RAW_IMAGE: {
        c->width = in.readU16();
        c->height = in.readU16();
        // A raw image larger than the bytes that hold it is refused before anything is copied.
        in.require(static_cast<std::int64_t>(c->width) * c->height * bytesPerPixelOf(context.colorDepth));
        c->rawData = in.readBytes(static_cast<std::int64_t>(in.remaining()));
        break;
    }
    case LINKED:
        c->linkedFrame = in.readU16();
        break;
    case COMPRESSED_IMAGE: {
        c->width = in.readU16();
        c->height = in.readU16();
        c->_compressedData = in.readBytes(static_cast<std::int64_t>(in.remaining()));
        // Inflated at once, so the plain pixels are ready and no pending flag is set.
        c->rawData =
            qub::data::inflate(*c->_compressedData, capFor(c->width, c->height, bytesPerPixelOf(context.colorDepth)));
        break;
    }
    case COMPRESSED_TILEMAP: {
        c->width = in.readU16();
        c->height = in.readU16();
        c->bitsPerTile = in.readU16();
        c->bitmaskTileId = in.readI32();
        c->bitmaskXFlip = in.readI32();
        c->bitmaskYFlip = in.readI32();
        c->bitmask90CWRotation = in.readI32();
        in.skip(10);
        // Checked before inflating, since bitsPerTile / 8 sets the cap.
        if (c->bitsPerTile != 8 && c->bitsPerTile != 16 && c->bitsPerTile != 32)
            throw qub::Error("Invalid bits per tile: " + std::to_string(c->bitsPerTile));
        c->_compressedTilemapData = in.readBytes(static_cast<std::int64_t>(in.remaining()));
        c->tilemapData =
            qub::data::inflate(*c->_compressedTilemapData, capFor(c->width, c->height, c->bitsPerTile / 8));
        break;
    }
    default:
        QUB_TRACE("ase.chunks.CelChunk", "fromBytes", "Unknown cel type: " + std::to_string(c->celType));
        // The frame reader skips a chunk that comes back null.
        return nullptr;
    }
    return c;
}

int CelChunk::getSizeWithoutHeader() const {
    switch (celType) {
    case RAW_IMAGE:
        // 20 is the 16 fixed bytes plus width and height.
        return 20 + static_cast<int>(rawData ? rawData->size() : 0);
    case LINKED:
        // The 16 fixed bytes plus the linked frame index.
        return 18;
    case COMPRESSED_IMAGE: {
        const auto& d = compressedData();
        // If no stream exists even after flushing, one is made here from the plain data.
        if (!d) const_cast<CelChunk*>(this)->compressData();
        return 20 + static_cast<int>(_compressedData->size());
    }
    case COMPRESSED_TILEMAP: {
        const auto& d = compressedTilemapData();
        if (!d) const_cast<CelChunk*>(this)->compressData();
        // 48: the 16 fixed bytes, width, height, bits per tile, four 32-bit masks and ten reserved
        // bytes.
        return 48 + static_cast<int>(_compressedTilemapData->size());
    }
    default:
        // Unknown types carry only the fixed bytes.
        return 16;
    }
}

void CelChunk::write(qub::data::BytesOutput& out) {
    // Fields go out in the order fromBytes reads them, with reserved bytes as zeros.
    writeHeaderBytes(out);
    out.writeU16(layerIndex);
    out.writeI16(xPosition);
    out.writeI16(yPosition);
    out.writeU8(opacity);
    out.writeU16(celType);
    out.writeI16(zIndex);
    for (int i = 0; i < 5; ++i) out.writeU8(0);
    switch (celType) {
    case LINKED:
        out.writeU16(linkedFrame);
        break;
    case RAW_IMAGE:
        out.writeU16(width);
        out.writeU16(height);
        if (rawData) out.writeBytes(*rawData);
        break;
    case COMPRESSED_IMAGE:
        out.writeU16(width);
        out.writeU16(height);
        out.writeBytes(*_compressedData); // made by getSizeWithoutHeader when missing
        break;
    case COMPRESSED_TILEMAP:
        out.writeU16(width);
        out.writeU16(height);
        out.writeU16(bitsPerTile);
        out.writeI32(bitmaskTileId);
        out.writeI32(bitmaskXFlip);
        out.writeI32(bitmaskYFlip);
        out.writeI32(bitmask90CWRotation);
        for (int i = 0; i < 10; ++i) out.writeU8(0);
        out.writeBytes(*_compressedTilemapData);
        break;
    default:
        break;
    }
}

std::shared_ptr<CelChunk> CelChunk::clone() const {
    // Flushed first: the copy starts with no pending flag, so its stream must already match its
    // pixels.
    flush();
    auto c = std::make_shared<CelChunk>(true);
    c->layerIndex = layerIndex;
    c->xPosition = xPosition;
    c->yPosition = yPosition;
    c->opacity = opacity;
    c->celType = celType;
    c->zIndex = zIndex;
    c->width = width;
    c->height = height;
    c->linkedFrame = linkedFrame;
    c->bitsPerTile = bitsPerTile;
    c->bitmaskTileId = bitmaskTileId;
    c->bitmaskXFlip = bitmaskXFlip;
    c->bitmaskYFlip = bitmaskYFlip;
    c->bitmask90CWRotation = bitmask90CWRotation;
    // The extra chunk is cloned, not shared.
    if (extra) c->extra = extra->clone();
    // A linked copy gets no buffers, only the frame it points to.
    if (celType != LINKED) {
        c->rawData = rawData;
        c->_compressedData = _compressedData;
        c->tilemapData = tilemapData;
        c->_compressedTilemapData = _compressedTilemapData;
    }
    return c;
}

} // namespace ase::chunks
