// Numbered references to files outside the document (chunk 0x2008).
#pragma once

#include "ase/chunks/Chunk.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ase::chunks {

struct ExternalFileEntry {
    int id = 0;
    // What the file is (palette, tile set, extension); the byte after the id in newer files.
    int type = 0;
    std::string fileName;
};

class ExternalFilesChunk : public Chunk {
  public:
    static constexpr std::string_view CLASS_NAME = "ase.chunks.ExternalFilesChunk";

    explicit ExternalFilesChunk(bool createHeader = false) : Chunk(createHeader, EXTERNAL_FILES) {}

    int numEntries = 0;
    std::vector<ExternalFileEntry> entries;

    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    [[nodiscard]] static std::shared_ptr<ExternalFilesChunk> fromBytes(std::span<const std::uint8_t> payload);
    [[nodiscard]] int getSizeWithoutHeader() const override;
    void write(qub::data::BytesOutput& out) override;
};

} // namespace ase::chunks
