// The 128-byte header at the start of every Aseprite file.
#pragma once

#include "ase/types/Serializable.hpp"

#include <cstdint>
#include <span>
#include <string>

namespace ase {

class AseHeader : public types::Serializable {
  public:
    static constexpr int SIZE = 128;
    static constexpr int ASEPRITE_MAGIC = 0xA5E0;
    // Header flag: every layer chunk carries a UUID (which this reader does not keep).
    static constexpr int LAYERS_HAVE_UUID = 4;

    int fileSize = 0;
    int magic = ASEPRITE_MAGIC;
    int frames = 0;
    int width = 0;
    int height = 0;
    int colorDepth = 32;
    int flags = 1;
    int speed = 100;
    int paletteEntry = 0;
    int colorsNumber = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    int gridX = 0;
    int gridY = 0;
    int gridWidth = 16;
    int gridHeight = 16;

    [[nodiscard]] int size() const { return SIZE; }
    // Reads the first 128 bytes; later ones are ignored.
    [[nodiscard]] static AseHeader fromBytes(std::span<const std::uint8_t> bytes);
    void write(qub::data::BytesOutput& out) override;
    [[nodiscard]] std::string toString() const;
};

} // namespace ase
