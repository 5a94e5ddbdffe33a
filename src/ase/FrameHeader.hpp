// The 16-byte header in front of every frame's chunks.
#pragma once

#include "ase/types/Serializable.hpp"

#include <cstdint>
#include <span>
#include <string>

namespace ase {

class FrameHeader : public types::Serializable {
  public:
    static constexpr int BYTE_SIZE = 16;
    static constexpr int MAGIC = 0xF1FA;

    int size = 0;
    int magic = MAGIC;
    int oldNumChunks = 0;
    int duration = 100;
    int numChunks = 0;

    // The number of chunks that follow: the 32-bit count, or the old 16-bit one where the
    // 32-bit count is 0 (files of older writers fill only the old field).
    [[nodiscard]] int chunkCount() const { return numChunks != 0 ? numChunks : oldNumChunks; }

    [[nodiscard]] static FrameHeader fromBytes(std::span<const std::uint8_t> bytes);
    void write(qub::data::BytesOutput& out) override;
    [[nodiscard]] std::string toString() const;
};

} // namespace ase
