// The base of every chunk kind of an Aseprite frame, and the reading of one chunk with the
// choice of its class by type code.
#pragma once

#include "ase/chunks/ChunkHeader.hpp"
#include "ase/types/Serializable.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace ase::chunks {

class UserDataChunk;

// What a chunk needs to know of its document while it is read: the colour depth bounds the
// size that a cel's pixels may inflate to.
struct ReadContext {
    int colorDepth = 32;
};

class Chunk : public types::Serializable {
  public:
    static constexpr std::string_view CLASS_NAME = "ase.chunks.Chunk";

    static constexpr int OLD_PALETTE_0004 = 0x0004;
    static constexpr int OLD_PALETTE_0011 = 0x0011;
    static constexpr int LAYER = 0x2004;
    static constexpr int CEL = 0x2005;
    static constexpr int CEL_EXTRA = 0x2006;
    static constexpr int COLOR_PROFILE = 0x2007;
    static constexpr int EXTERNAL_FILES = 0x2008;
    static constexpr int MASK = 0x2016;
    static constexpr int TAGS = 0x2018;
    static constexpr int PALETTE = 0x2019;
    static constexpr int USER_DATA = 0x2020;
    static constexpr int SLICE = 0x2022;
    static constexpr int TILESET = 0x2023;

    explicit Chunk(bool createHeader = false, int type = 0);
    ~Chunk() override;
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    std::optional<ChunkHeader> header;
    // The user-data chunk that followed this one in its frame; this chunk never writes it.
    std::shared_ptr<UserDataChunk> userData;

    [[nodiscard]] virtual std::string_view className() const { return CLASS_NAME; }
    // The header's type code, or the kind's own code while the chunk has no header.
    [[nodiscard]] int type() const { return header ? header->type : _typeCode; }

    // One chunk, header included, as the frame reader cuts it; null for a kind that is not known.
    [[nodiscard]] static std::shared_ptr<Chunk> fromBytes(std::span<const std::uint8_t> bytes,
                                                          const ReadContext& context = {});

    [[nodiscard]] virtual int getSizeWithoutHeader() const;
    [[nodiscard]] int size() const { return getSizeWithoutHeader() + ChunkHeader::BYTE_SIZE; }

    // Brings the header's size up to date and writes the header.
    void writeHeaderBytes(qub::data::BytesOutput& out);
    void write(qub::data::BytesOutput& out) override;

  private:
    int _typeCode;
};

} // namespace ase::chunks
