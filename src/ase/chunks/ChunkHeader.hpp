// The six bytes in front of every chunk: its whole size and its type code.
#pragma once

#include "qub/data/BytesOutput.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace ase::chunks {

class ChunkHeader {
  public:
    static constexpr int BYTE_SIZE = 6;

    ChunkHeader() = default;
    explicit ChunkHeader(int type) : type(type) {}

    int size = 0;
    int type = 0;

    // Reads the first six bytes; later ones are not looked at.
    [[nodiscard]] static ChunkHeader fromBytes(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> toBytes(qub::data::BytesOutput* out = nullptr) const;
    void write(qub::data::BytesOutput& out) const;
};

} // namespace ase::chunks
