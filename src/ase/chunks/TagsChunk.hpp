// Animation tags (chunk 0x2018): named ranges of frames with a direction and a colour.
#pragma once

#include "ase/chunks/Chunk.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ase::chunks {

struct TagEntry {
    int fromFrame = 0;
    int toFrame = 0;
    int animDirection = 0;
    // The eight bytes after the direction, as read; newer files keep the repeat count (a WORD)
    // in the first two, which alone are written back, the other six as zeros.
    std::array<std::uint8_t, 8> reserved{};
    // The three colour bytes as one signed 24-bit little-endian number.
    int tagColor = 0;
    int extraByte = 0;
    std::string tagName;
};

class TagsChunk : public Chunk {
  public:
    static constexpr std::string_view CLASS_NAME = "ase.chunks.TagsChunk";

    explicit TagsChunk(bool createHeader = false) : Chunk(createHeader, TAGS) {}

    int numTags = 0;
    std::vector<TagEntry> tags;

    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    [[nodiscard]] static std::shared_ptr<TagsChunk> fromBytes(std::span<const std::uint8_t> payload);
    [[nodiscard]] int getSizeWithoutHeader() const override;
    void write(qub::data::BytesOutput& out) override;
};

} // namespace ase::chunks
