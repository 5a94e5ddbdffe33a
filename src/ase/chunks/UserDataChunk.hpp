// A text, a colour and properties attached to the chunk read just before it (chunk 0x2020).
#pragma once

#include "ase/chunks/Chunk.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ase::chunks {

class UserDataChunk : public Chunk {
  public:
    static constexpr std::string_view CLASS_NAME = "ase.chunks.UserDataChunk";
    static constexpr int HAS_TEXT = 1;
    static constexpr int HAS_COLOR = 2;
    static constexpr int HAS_PROPERTIES = 4;

    explicit UserDataChunk(bool createHeader = false) : Chunk(createHeader, USER_DATA) {}

    int flags = 0;
    std::optional<std::string> text;
    bool hasText = false;
    bool hasColor = false;
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 0;
    // The property maps as the file holds them, their leading size DWORD included; kept whole
    // so that a file written back keeps them.
    std::optional<std::vector<std::uint8_t>> properties;

    // The flags as written: the text, colour and properties bits of what is actually held.
    [[nodiscard]] int writtenFlags() const;

    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    [[nodiscard]] static std::shared_ptr<UserDataChunk> fromBytes(std::span<const std::uint8_t> payload);
    [[nodiscard]] int getSizeWithoutHeader() const override;
    void write(qub::data::BytesOutput& out) override;
};

} // namespace ase::chunks
