// An Aseprite document in memory: the file header, the frames, the layers and, for a
// document built here, a palette; read from and written to the Aseprite file format.
#pragma once

#include "ase/AseHeader.hpp"
#include "ase/Cel.hpp"
#include "ase/Frame.hpp"
#include "ase/Layer.hpp"
#include "ase/Palette.hpp"
#include "ase/types/Serializable.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ase {

class Ase : public types::Serializable {
  public:
    Ase() = default;
    // Frames and cels point back at their document, so it stays where it was made.
    Ase(const Ase&) = delete;
    Ase& operator=(const Ase&) = delete;

    std::optional<AseHeader> header;
    std::vector<std::shared_ptr<Frame>> frames;
    std::shared_ptr<Palette> palette;
    std::vector<std::shared_ptr<Layer>> layers;

    [[nodiscard]] int colorDepth() const { return header ? header->colorDepth : 0; }
    [[nodiscard]] int fileSize() const;
    [[nodiscard]] std::shared_ptr<Frame> firstFrame() const { return frames.empty() ? nullptr : frames.front(); }
    [[nodiscard]] int width() const { return header ? header->width : 0; }
    void setWidth(int v);
    [[nodiscard]] int height() const { return header ? header->height : 0; }
    void setHeight(int v);

    // A document of one frame (holding a colour profile) and no layers; an indexed document,
    // or one given colours (0xRRGGBBAA), gets a palette (the default one when none is given).
    [[nodiscard]] static std::shared_ptr<Ase>
    create(int width, int height, int colorDepth = 32,
           const std::optional<std::vector<std::int32_t>>& palette = std::nullopt);
    void createHeader() { header = AseHeader(); }
    void createFirstFrame();
    std::shared_ptr<Frame> addFrame(bool copyCels = false, int duration = 100);
    // Without a name the layer is "Layer N", N counting from 1.
    Ase& addLayer(std::optional<std::string> name = std::nullopt, bool visible = true, bool editable = true);
    void initPalette(const std::optional<std::vector<std::int32_t>>& colors);
    void createLayers();

    // The cel whose pixels show for a layer in a frame: the frame's own cel, or the one its
    // link leads to. Null where there is none. `links`, when given, gets the number of links
    // followed, so that a caller can bound its work on chains of links.
    [[nodiscard]] std::shared_ptr<Cel> resolveCel(int frameIndex, int layerIndex, int* links = nullptr) const;

    // Reads a whole file; a malformed one is a qub::Error.
    [[nodiscard]] static std::shared_ptr<Ase> fromBytes(std::span<const std::uint8_t> bytes);
    void write(qub::data::BytesOutput& out) override;

  private:
    Frame& firstFrameOrFail() const;
    void validate() const;
};

} // namespace ase
