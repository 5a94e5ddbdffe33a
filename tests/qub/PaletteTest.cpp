// The palette's lookups, luminance order, nearest-colour search and ramps, on the shipped colours.
#include "qub/Palette.hpp"
#include "qub/Random.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Seventeen 24-bit colours with no alpha, black at index 0, used by most tests below.
const std::vector<std::uint32_t> SHIPPED = {0x000000, 0x1A1C2C, 0x5D275D, 0xB13E53, 0xEF7D57, 0xFFCD75,
                                            0xA7F070, 0x38B764, 0x257179, 0x29366F, 0x3B5DC9, 0x41A6F6,
                                            0x73EFF7, 0xF4F4F4, 0x94B0C2, 0x566C86, 0x333C57};
}

// get adds opaque alpha and keeps only the low 24 bits. Any index outside [0, size), INT32_MIN
// included, gives 0, a transparent black that differs from index 0's opaque black.
TEST(PaletteTest, GetGivesOpaqueColoursAndZeroOutside) {
    const qub::Palette p({0x000000, 0xFFFFFF, 0xFF1A1C2C});
    EXPECT_EQ(p.size(), 3);
    EXPECT_EQ(p.get(0), 0x000000FFu);
    EXPECT_EQ(p.get(1), 0xFFFFFFFFu);
    EXPECT_EQ(p.get(2), 0x1A1C2CFFu); // bits above 23 are lost
    EXPECT_EQ(p.get(3), 0u);
    EXPECT_EQ(p.get(-1), 0u);
    EXPECT_EQ(p.get(INT32_MIN), 0u);
    EXPECT_EQ(p.getIndecies(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(&p.colors(), &p.get_colors());
}

// byLuminance lists the indices darkest first. darkestIndex gives 1, the entry after index 0 in
// that order, so index 0 is passed over here.
TEST(PaletteTest, ShippedPaletteOrderAndRamps) {
    const qub::Palette p(SHIPPED);
    EXPECT_EQ(p.byLuminance(), (std::vector<int>{0, 1, 9, 2, 16, 10, 3, 8, 15, 4, 11, 7, 14, 5, 6, 12, 13}));
    EXPECT_EQ(p.darkestIndex(), 1);
    EXPECT_EQ(p.brightestIndex(), 13);
    EXPECT_EQ(p.get_darkestIndex(), 1);
    EXPECT_EQ(p.get_brightestIndex(), 13);

    // Each ramp starts with 0, then takes count indices from byLuminance starting at start. An
    // ascending ramp walks from the dark end and a descending one from the bright end: descending
    // 2 from 1 skips 13 and gives 12 and 6. A ramp is cut short where the order ends, so start 17
    // yields only the leading 0.
    const struct {
        bool asc;
        int count, start;
        std::vector<int> expected;
    } ramps[] = {
        {true, 3, 0, {0, 0, 1, 9}}, {false, 2, 1, {0, 12, 6}},
        {true, 0, 0, {0}},          {true, 2, 16, {0, 13}},
        {false, 5, 17, {0}},        {true, 100, 0, {0, 0, 1, 9, 2, 16, 10, 3, 8, 15, 4, 11, 7, 14, 5, 6, 12, 13}},
    };
    for (const auto& r : ramps) {
        EXPECT_EQ(r.asc ? p.rampAsc(r.count, r.start) : p.rampDesc(r.count, r.start), r.expected)
            << (r.asc ? "asc " : "desc ") << r.count << " from " << r.start;
    }
}

// closest compares RGB only, so a zero-alpha colour still finds index 1 and pure white finds 13.
// sub needs an exact match with alpha FF, so the transparent variant gives -1.
TEST(PaletteTest, ClosestIgnoresAlphaAndSubMatchesExactly) {
    const qub::Palette p(SHIPPED);
    const struct {
        std::uint32_t color;
        int expected;
    } cases[] = {
        {0x000000FF, 0}, {0x1A1C2DFF, 1}, {0x1A1C2C00, 1}, {0xF4F4F4FF, 13}, {0xFFFFFFFF, 13}, {0xFF000080, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(p.closest(c.color), c.expected) << std::hex << c.color;
    EXPECT_EQ(p.sub({0x1A1C2CFF, 0x1A1C2C00, 0x000000FF}), (std::vector<int>{1, -1, 0}));

    // Equal colours: the lower index wins, in the order and in both searches.
    const qub::Palette twins({0xFFFFFF, 0x808080, 0x000000, 0x808080});
    EXPECT_EQ(twins.byLuminance(), (std::vector<int>{2, 1, 3, 0}));
    EXPECT_EQ(twins.closest(0x808080FF), 1);
    EXPECT_EQ(twins.closest(0x818181FF), 1);
    EXPECT_EQ(twins.sub({0x808080FF}), (std::vector<int>{1}));
}

// A one-colour palette answers 0 to everything. An empty palette falls back to 0, and its
// descending ramp is just the leading 0. With seed 7, 2000 draws stay in [0, 17) and hit all 17
// indices.
TEST(PaletteTest, SmallPalettesAndRandomIndices) {
    const qub::Palette one({0x123456});
    EXPECT_EQ(one.byLuminance(), (std::vector<int>{0}));
    EXPECT_EQ(one.darkestIndex(), 0);
    EXPECT_EQ(one.brightestIndex(), 0);
    EXPECT_EQ(one.rnd(), 0);

    const qub::Palette none(std::vector<std::uint32_t>{});
    EXPECT_EQ(none.size(), 0);
    EXPECT_EQ(none.darkestIndex(), 0);
    EXPECT_EQ(none.brightestIndex(), 0);
    EXPECT_EQ(none.rnd(), 0);
    EXPECT_EQ(none.closest(0xFFFFFFFF), 0);
    EXPECT_EQ(none.rampDesc(3), (std::vector<int>{0}));

    qub::seedRandom(7);
    const qub::Palette p(SHIPPED);
    std::vector<int> seen(17, 0);
    for (int i = 0; i < 2000; ++i) {
        const int r = p.rnd();
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 17);
        ++seen[static_cast<std::size_t>(r)];
    }
    for (int count : seen) EXPECT_GT(count, 0);
}
