// One frame of a document: its header, its chunks in file order, an index of them by type,
// and its cels by layer index.
#pragma once

#include "ase/Cel.hpp"
#include "ase/FrameHeader.hpp"
#include "ase/chunks/Chunk.hpp"
#include "ase/types/Serializable.hpp"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ase {

class Ase;

class Frame : public types::Serializable {
  public:
    explicit Frame(std::optional<FrameHeader> header = std::nullopt, Ase* ase = nullptr);

    // The document that holds the frame; it outlives the frame's use.
    Ase* ase;
    FrameHeader header;
    std::vector<std::shared_ptr<chunks::Chunk>> chunks;
    std::map<int, std::vector<std::shared_ptr<chunks::Chunk>>> chunkTypes;
    std::map<int, std::shared_ptr<Cel>> cels;

    [[nodiscard]] int duration() const { return header.duration; }
    void setDuration(int v) { header.duration = v; }
    [[nodiscard]] int size() const;

    void addChunk(std::shared_ptr<chunks::Chunk> chunk);
    void removeChunk(const std::shared_ptr<chunks::Chunk>& chunk);
    // The chunks of one type, in order (empty when there are none).
    [[nodiscard]] const std::vector<std::shared_ptr<chunks::Chunk>>& chunksOfType(int type) const;

    [[nodiscard]] std::shared_ptr<Cel> cel(int layerIndex) const;
    // Puts the cel in place of the layer's cel (its chunk replaces the old cel's chunk).
    std::shared_ptr<Cel> cel(int layerIndex, std::shared_ptr<Cel> cel);
    std::shared_ptr<Cel> createCel(int layerIndex, int width, int height, std::optional<int> x = std::nullopt,
                                   std::optional<int> y = std::nullopt);
    std::shared_ptr<Cel> linkCel(int layerIndex, int frameIndex);
    // Kept for its place in the interface; it changes nothing.
    void clearCel(int layerIndex);
    void createHeader() { header = FrameHeader(); }

    // Reads one frame from bytes that hold exactly its block.
    [[nodiscard]] static std::shared_ptr<Frame> fromBytes(std::span<const std::uint8_t> bytes, Ase* ase);
    void write(qub::data::BytesOutput& out) override;
};

} // namespace ase
