// One named record of a ROM image: its kind code, its name and its payload bytes.
// The kinds derive from it without fields; callers dispatch on chunkType and cast.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qub::data {
class BytesInput;
class BytesOutput;
} // namespace qub::data

namespace qub::rom {

class RomChunk {
  public:
    // The payload is shared: a raw-data chunk hands this very buffer to the ROM.
    using Bytes = std::shared_ptr<std::vector<std::uint8_t>>;

    RomChunk(int chunkType, std::string name, std::vector<std::uint8_t> data);
    RomChunk(int chunkType, std::string name, Bytes data);

    // Reads one whole chunk; null for a kind outside 1..6 (its bytes are consumed all the same).
    // A declared length beyond the remaining bytes fails before anything is allocated.
    [[nodiscard]] static std::shared_ptr<RomChunk> read(data::BytesInput& input);

    // Refuses a kind outside 1..6, a name over 255 UTF-8 bytes or a payload too long for
    // its field, before writing anything.
    void write(data::BytesOutput& output) const;

    int chunkType;
    std::string name;
    Bytes data;
};

} // namespace qub::rom
