// The palette view, its builder from a colour list, and the default palette.
#include "ase/Palette.hpp"
#include "ase/chunks/PaletteChunk.hpp"
#include "qub/Error.hpp"

#include <gtest/gtest.h>

TEST(AsePalette, DefaultPaletteAndPackedColours) {
    // With no chunk, the palette is built from the MZ32 list, indices 0 to 31.
    const ase::Palette p(nullptr, ase::Palette::MZ32);
    EXPECT_EQ(p.firstIndex(), 0);
    EXPECT_EQ(p.lastIndex(), 31);
    EXPECT_EQ(p.chunk->paletteSize, 32);
    EXPECT_EQ(static_cast<std::uint32_t>(p.getRGBA(0)), 0x000000FFu);
    EXPECT_EQ(static_cast<std::uint32_t>(p.getRGBA(1)), 0x222034FFu);
    // getARGB is the same colour as getRGBA with the alpha byte moved from the lowest to the
    // highest place.
    EXPECT_EQ(static_cast<std::uint32_t>(p.getARGB(1)), 0xFF222034u);
    EXPECT_EQ(static_cast<std::uint32_t>(p.getRGBA(21)), 0xFFFFFFFFu);
    EXPECT_EQ(static_cast<std::uint32_t>(p.getRGBA(31)), 0x8A6F30FFu);
    // Index 32 is past the last: getEntry gives null where getRGBA throws.
    EXPECT_EQ(p.getEntry(32), nullptr);
    EXPECT_THROW((void)p.getRGBA(32), qub::Error);
    // Every colour of the list comes back unchanged.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(p.getRGBA(i), ase::Palette::MZ32[static_cast<std::size_t>(i)]);
    // 6 header bytes, 20 of range fields and 6 for each unnamed colour.
    EXPECT_EQ(p.chunk->size(), 6 + 20 + 32 * 6);
}

TEST(AsePalette, EmptyAndReadPalettes) {
    const ase::Palette empty;
    EXPECT_EQ(empty.firstIndex(), 0);
    EXPECT_EQ(empty.lastIndex(), -1);
    EXPECT_TRUE(empty.chunk->entries.empty());

    auto chunk = std::make_shared<ase::chunks::PaletteChunk>();
    chunk->firstColorIndex = 4;
    chunk->lastColorIndex = 4;
    chunk->entries[4] = ase::chunks::PaletteEntry(std::nullopt, 0x11223344);
    // Given a chunk, the view takes its indices and entries from that chunk alone; getEntry(0) is
    // null since only index 4 is set.
    const ase::Palette view(chunk, std::vector<std::int32_t>{1, 2, 3});
    EXPECT_EQ(view.chunk, chunk); // the colour list is ignored
    EXPECT_EQ(view.firstIndex(), 4);
    EXPECT_EQ(view.getEntry(0), nullptr);
    EXPECT_EQ(view.getRGBA(4), 0x11223344);
}
