// A named rectangle on the canvas (chunk 0x2022), with an optional 9-slice centre and pivot,
// changing from frame to frame through its keys.
#pragma once

#include "ase/chunks/Chunk.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ase::chunks {

struct SliceKey {
    int frameNumber = 0;
    int xOrigin = 0;
    int yOrigin = 0;
    int width = 0;
    int height = 0;
    int xCenter = 0;
    int yCenter = 0;
    int centerWidth = 0;
    int centerHeight = 0;
    int xPivot = 0;
    int yPivot = 0;
};

class SliceChunk : public Chunk {
  public:
    static constexpr std::string_view CLASS_NAME = "ase.chunks.SliceChunk";
    static constexpr int NINE_SLICES = 1;
    static constexpr int PIVOT = 2;

    explicit SliceChunk(bool createHeader = false) : Chunk(createHeader, SLICE) {}

    int numSliceKeys = 0;
    int flags = 0;
    std::string name;
    std::vector<SliceKey> sliceKeys;
    bool has9Slices = false;
    bool hasPivot = false;

    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    [[nodiscard]] static std::shared_ptr<SliceChunk> fromBytes(std::span<const std::uint8_t> payload);
    [[nodiscard]] int getSizeWithoutHeader() const override;
    void write(qub::data::BytesOutput& out) override;
};

} // namespace ase::chunks
