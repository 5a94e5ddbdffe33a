/*
 * Hands out colours from a palette chunk as packed integers and builds new chunks from colour
 * lists. Lookups go through the chunk's entry map by index, and both colour getters treat a
 * missing entry as an error.
 */
#include "ase/Palette.hpp"

#include "qub/Error.hpp"

#include <string>

namespace ase {

namespace {
// Turns 0xRRGGBB into opaque 0xRRGGBBAA: 0x123456 becomes 0x123456FF.
constexpr std::int32_t rgba(std::uint32_t rgb) { return static_cast<std::int32_t>(rgb << 8 | 0xFF); }

// Shared by both colour getters, so a missing index throws the same message from either.
const chunks::PaletteEntry& entryOf(const Palette& p, int index) {
    const auto* e = p.getEntry(index);
    if (e == nullptr) throw qub::Error("Palette has no entry " + std::to_string(index));
    return *e;
}
} // namespace

std::vector<std::int32_t> Palette::MZ32 = {
    rgba(0x000000), rgba(0x222034), rgba(0x45283C), rgba(0x663931), rgba(0x8F563B), rgba(0xDF7126), rgba(0xD9A066),
    rgba(0xEEC39A), rgba(0xFBF236), rgba(0x99E550), rgba(0x6ABE30), rgba(0x37946E), rgba(0x4B692F), rgba(0x524B24),
    rgba(0x323C39), rgba(0x3F3F74), rgba(0x306082), rgba(0x5B6EE1), rgba(0x639BFF), rgba(0x5FCDE4), rgba(0xCBDBFC),
    rgba(0xFFFFFF), rgba(0x9BADB7), rgba(0x847E87), rgba(0x696A6A), rgba(0x595652), rgba(0x76428A), rgba(0xAC3232),
    rgba(0xD95763), rgba(0xD77BBA), rgba(0x8F974A), rgba(0x8A6F30),
};

Palette::Palette(std::shared_ptr<chunks::PaletteChunk> c, const std::optional<std::vector<std::int32_t>>& colors) {
    if (c) {
        chunk = std::move(c);
        return;
    }
    chunk = std::make_shared<chunks::PaletteChunk>(true);
    // Without colours the new chunk has no entries.
    if (colors)
        for (const auto color : *colors) chunk->addEntry(chunks::PaletteEntry(std::nullopt, color));
}

const chunks::PaletteEntry* Palette::getEntry(int index) const {
    const auto it = chunk->entries.find(index);
    return it == chunk->entries.end() ? nullptr : &it->second;
}

std::int32_t Palette::getRGBA(int index) const {
    const auto& e = entryOf(*this, index);
    // Each channel is masked to 8 bits before shifting: red 0x12, green 0x34, blue 0x56, alpha
    // 0xFF give 0x123456FF.
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(e.red & 0xFF) << 24 | static_cast<std::uint32_t>(e.green & 0xFF) << 16 |
        static_cast<std::uint32_t>(e.blue & 0xFF) << 8 | static_cast<std::uint32_t>(e.alpha & 0xFF));
}

std::int32_t Palette::getARGB(int index) const {
    const auto& e = entryOf(*this, index);
    // The same channels with alpha in the top byte: the example above gives 0xFF123456.
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(e.alpha & 0xFF) << 24 | static_cast<std::uint32_t>(e.red & 0xFF) << 16 |
        static_cast<std::uint32_t>(e.green & 0xFF) << 8 | static_cast<std::uint32_t>(e.blue & 0xFF));
}

} // namespace ase
