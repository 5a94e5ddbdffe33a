// The image of one layer in one frame: a view over a cel chunk that, through its frame's
// document, knows the colour depth and so can address single pixels.
#pragma once

#include "ase/chunks/CelChunk.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ase {

class Frame;

class Cel {
  public:
    // Without a chunk, a new cel chunk (compressed image) is made. With both width and height
    // (and a cel type other than linked) the cel gets a blank pixel buffer of that size.
    Cel(std::shared_ptr<chunks::CelChunk> chunk, std::optional<int> celType, Frame* frame, int layerIndex,
        std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt);

    // The frame the cel was made for; it outlives the cel's use through that frame's document.
    Frame* frame;
    std::shared_ptr<chunks::CelChunk> chunk;

    // The plain pixels, row by row; empty for a cel without a pixel buffer (linked or tile map).
    [[nodiscard]] std::span<const std::uint8_t> pixelData() const;
    [[nodiscard]] bool hasPixelData() const { return chunk->rawData.has_value(); }
    [[nodiscard]] int pixelDataLength() const;
    [[nodiscard]] int width() const { return chunk->width; }
    [[nodiscard]] int height() const { return chunk->height; }
    [[nodiscard]] int layerIndex() const { return chunk->layerIndex; }
    void setLayerIndex(int v) { chunk->layerIndex = v; }
    [[nodiscard]] int xPosition() const { return chunk->xPosition; }
    void setXPosition(int v) { chunk->xPosition = v; }
    [[nodiscard]] int yPosition() const { return chunk->yPosition; }
    void setYPosition(int v) { chunk->yPosition = v; }

    // 1, 2 or 4 from the document's colour depth.
    [[nodiscard]] int bytesPerPixel() const;

    void init(int width, int height);
    // Without both width and height the chunk's size is used.
    void setPixelData(std::vector<std::uint8_t> data, std::optional<int> width = std::nullopt,
                      std::optional<int> height = std::nullopt);
    // Null outside the cel or without a pixel buffer.
    [[nodiscard]] std::optional<int> getPixel(int x, int y) const;
    void setPixel(int x, int y, int color);
    void fillColor(int color);
    void fillIndex(int index);
    void link(int frameIndex);
    [[nodiscard]] std::shared_ptr<Cel> clone() const;

  private:
    std::vector<std::uint8_t>& pixels();
};

} // namespace ase
