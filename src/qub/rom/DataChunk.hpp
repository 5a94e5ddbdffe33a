// A ROM chunk of raw bytes, stored unchanged.
#pragma once

#include "qub/rom/RomChunk.hpp"

#include <utility>

namespace qub::rom {

class DataChunk : public RomChunk {
  public:
    static constexpr int CHUNK_TYPE = 5;

    DataChunk(std::string name, std::vector<std::uint8_t> data)
        : RomChunk(CHUNK_TYPE, std::move(name), std::move(data)) {}
    DataChunk(std::string name, Bytes data) : RomChunk(CHUNK_TYPE, std::move(name), std::move(data)) {}

    // Payload first, name second, unlike the constructor.
    [[nodiscard]] static std::shared_ptr<DataChunk> fromBytes(std::vector<std::uint8_t> bytes, std::string name) {
        return std::make_shared<DataChunk>(std::move(name), std::move(bytes));
    }

    // The chunk's own buffer, shared, not a copy.
    [[nodiscard]] Bytes getBytes() const { return data; }
};

} // namespace qub::rom
