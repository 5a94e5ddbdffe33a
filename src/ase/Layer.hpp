// A thin view over one layer chunk: its name and its visible and editable flags.
#pragma once

#include "ase/chunks/LayerChunk.hpp"

#include <memory>
#include <string>

namespace ase {

class Layer {
  public:
    // Without a chunk, a new layer chunk with its own header is made.
    explicit Layer(std::shared_ptr<chunks::LayerChunk> chunk = nullptr);

    std::shared_ptr<chunks::LayerChunk> chunk;

    [[nodiscard]] bool editable() const { return (chunk->flags & 2) != 0; }
    // Both setters keep only the visible and editable bits.
    void setEditable(bool v) { chunk->flags = (chunk->flags & 1) | (v ? 2 : 0); }
    [[nodiscard]] const std::string& name() const { return chunk->name; }
    void setName(std::string v) { chunk->name = std::move(v); }
    [[nodiscard]] bool visible() const { return (chunk->flags & 1) != 0; }
    void setVisible(bool v) { chunk->flags = (chunk->flags & 2) | (v ? 1 : 0); }
};

} // namespace ase
