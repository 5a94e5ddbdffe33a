#include "ase/chunks/UserDataChunk.hpp"

#include "ase/types/AseIO.hpp"
#include "qub/Error.hpp"

namespace ase::chunks {

std::shared_ptr<UserDataChunk> UserDataChunk::fromBytes(std::span<const std::uint8_t> payload) {
    qub::data::BytesInput in(payload);
    auto c = std::make_shared<UserDataChunk>();
    c->flags = in.readI32();
    c->hasText = (c->flags & HAS_TEXT) != 0;
    c->hasColor = (c->flags & HAS_COLOR) != 0;
    if (c->hasText) c->text = types::readAseString(in);
    if (c->hasColor) {
        c->red = in.readU8();
        c->green = in.readU8();
        c->blue = in.readU8();
        c->alpha = in.readU8();
    }
    if (c->flags & HAS_PROPERTIES) {
        // The size counts itself and the map count, so it is at least 8.
        const std::int64_t size = static_cast<std::uint32_t>(in.readI32());
        if (size < 8) throw qub::Error("Invalid user data properties size");
        in.seek(static_cast<std::int64_t>(in.position()) - 4);
        c->properties = in.readBytes(size);
    }
    return c;
}

int UserDataChunk::writtenFlags() const {
    // Taken from what is held, so no bit announces data that does not follow (unknown bits,
    // which would announce data of unknown layout, are cleared too).
    return (hasText ? HAS_TEXT : 0) | (hasColor ? HAS_COLOR : 0) | (properties ? HAS_PROPERTIES : 0);
}

int UserDataChunk::getSizeWithoutHeader() const {
    int size = 4;
    if (hasText) size += types::aseStringSize(text.value_or(""));
    if (hasColor) size += 4;
    if (properties) size += static_cast<int>(properties->size());
    return size;
}

void UserDataChunk::write(qub::data::BytesOutput& out) {
    writeHeaderBytes(out);
    out.writeI32(writtenFlags());
    if (hasText) types::writeAseString(out, text.value_or(""));
    if (hasColor) {
        out.writeU8(red);
        out.writeU8(green);
        out.writeU8(blue);
        out.writeU8(alpha);
    }
    if (properties) out.writeBytes(*properties);
}

} // namespace ase::chunks
