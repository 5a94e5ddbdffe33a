// The splash scene: its first frame (bands and logo), the colour rotation, the hand-over, and small palettes.
#include "qub/extra/Splash.hpp"
#include "qub/BootEngine.hpp"
#include "qub/data/SplashData.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/graphics/Graphics.hpp"

#include <gtest/gtest.h>

namespace {

using qub::extra::Splash;

// The palette index a pixel of the screen shows (the in-memory screen keeps colours, not indices).
int shownIndex(const qubtest::BootedEngine& booted, int x, int y) {
    // Scans the palette from index 0 and returns the first entry whose ARGB equals the pixel. With
    // duplicate colours that is the lowest index, and -1 means no entry matched.
    const auto& fb = *booted.platform->frameBuffer;
    const auto& palette = booted.qub->rom->palette;
    for (int i = 0; i < palette.size(); ++i)
        if (fb.toARGB(palette.get(i)) == fb.pixel(x, y)) return i;
    return -1;
}

TEST(SplashTest, FirstFrameShowsBandsAndLogo) {
    auto booted = qubtest::bootEngine(256, 320, qubtest::seventeenColors());
    auto& qub = *booted.qub;
    const auto splash = std::dynamic_pointer_cast<Splash>(qub.scene());
    ASSERT_NE(splash, nullptr);
    const auto& order = qub.rom->palette.byLuminance();
    ASSERT_EQ(order.size(), 17u);
    // The stripe colour map is the palette in luminance order minus its first (darkest) entry: 16
    // of the 17 indices.
    EXPECT_EQ(*splash->paletteTest->colorMap, std::vector<int>(order.begin() + 1, order.end()));

    qub.render();
    // The background is the second-darkest colour. colors[0] is that same order[1], so both arms
    // of the stripe check below agree at stripe 0.
    const int background = order[1];
    const int brightest = order.back();
    const auto& colors = *splash->paletteTest->colorMap;
    int logoPixels = 0, minX = 999, minY = 999, maxX = -1, maxY = -1;
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 256; ++x) {
            const int v = shownIndex(booted, x, y);
            // With a 320-row frame each band is 32 rows: rows 0..31 at the top and 288..319 at the
            // bottom.
            const bool band = y < 32 || y >= 288;
            if (band) {
                // Stripes 0 .. 14 repeat every 15 columns; 0 shows the background.
                const int stripe = x % 15;
                ASSERT_EQ(v, stripe == 0 ? background : colors[static_cast<std::size_t>(stripe)]) << x << "," << y;
            } else if (v == brightest) {
                ++logoPixels;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            } else {
                ASSERT_EQ(v, background) << x << "," << y;
            }
        }
    }
    int tablePixels = 0;
    for (const auto p : qub::data::SplashData::DATA) tablePixels += p;
    // The number of logo-coloured pixels must equal the sum of the logo table's entries.
    EXPECT_EQ(logoPixels, tablePixels);
    // The logo table spans its whole 30 x 29 box, placed at 113, 145.
    EXPECT_EQ(minX, 113);
    EXPECT_EQ(minY, 145);
    // A 30-wide, 29-high box starting at 113, 145 ends at 142, 173. Those offsets match centring:
    // (256 - 30) / 2 = 113 and (320 - 29) / 2 = 145.5, taken down to 145.
    EXPECT_EQ(maxX, 113 + 29);
    EXPECT_EQ(maxY, 145 + 28);
    EXPECT_EQ(shownIndex(booted, 113 + 1, 145 + 0), brightest); // top edge of the frame
}

TEST(SplashTest, RotatesTheStripesAndHandsOverAfterOneSecond) {
    auto booted = qubtest::bootEngine(256, 320, qubtest::seventeenColors());
    auto& qub = *booted.qub;
    const auto splash = std::dynamic_pointer_cast<Splash>(qub.scene());
    ASSERT_NE(splash, nullptr);
    const std::vector<int> start = *splash->paletteTest->colorMap;

    // 0.025 s per tick: after the first update of 0.025 s the tick at 0.025 runs on the next update.
    qub.update(0.025);
    // By now one tick has run. It rotates the map right by one, so the last colour moves to the
    // front: {c0 .. c15} becomes {c15, c0 .. c14}.
    qub.update(0.025);
    std::vector<int> once = start;
    std::rotate(once.rbegin(), once.rbegin() + 1, once.rend());
    EXPECT_EQ(*splash->paletteTest->colorMap, once);

    // 0.025 + 0.025 + 0.45 = 0.5 s so far; the next update of 0.5 reaches the full second.
    qub.update(0.45);
    qub.update(0.5); // exactly 1.0 s counted, but only after this update's callbacks ran
    EXPECT_EQ(qub.scene(), splash);
    // Even a zero-length update performs the hand-over that the previous update only scheduled.
    qub.update(0.0); // the hand-over runs
    ASSERT_NE(qub.scene(), splash);
    EXPECT_EQ(qub.scene()->className(), qubtest::PlainScene::CLASS_NAME);
}

TEST(SplashTest, SmallPalettesGiveBlankBandsInsteadOfFailing) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> colors;
        int logoIndex;
    };
    // With two colours the logo uses index 1. With one or none it uses index 0.
    const Case cases[] = {
        {"two colours", {0x000000, 0xFFFFFF}, 1},
        {"one colour", {0x000000}, 0},
        {"no colours", {}, 0},
    };
    for (const auto& c : cases) {
        auto booted = qubtest::bootEngine(64, 40, c.colors);
        auto& qub = *booted.qub;
        // Half a second is short of the one-second hand-over, so the splash is still the scene
        // rendered here.
        qub.update(0.5);
        qub.render();
        const auto& fb = *booted.platform->frameBuffer;
        // A scene with no clear colour index is compared against palette entry 0.
        const auto background = fb.toARGB(qub.rom->palette.get(qub.scene()->clearColorIndex.value_or(0)));
        // Row 0 lies in the top band. With too few colours every stripe shows the background
        // instead of failing.
        for (int x = 0; x < 64; ++x) EXPECT_EQ(fb.pixel(x, 0), background) << c.what;
        // The logo's top edge at 17, 5.
        EXPECT_EQ(fb.pixel(17 + 1, 5), fb.toARGB(qub.rom->palette.get(c.logoIndex))) << c.what;
        // 0.5 + 0.6 = 1.1 s passes the second, and the following zero update carries out the
        // hand-over.
        qub.update(0.6);
        qub.update(0.0);
        EXPECT_EQ(qub.scene()->className(), qubtest::PlainScene::CLASS_NAME) << c.what;
    }
}

TEST(SplashTest, BandHeightFollowsTheFrameHeight) {
    struct Case {
        int height, band;
    };
    // Band heights per frame height: 19 and 29 both give 2 rows, 30 gives 3 and 100 gives 10.
    const Case cases[] = {{29, 2}, {30, 3}, {19, 2}, {100, 10}};
    for (const auto& c : cases) {
        auto booted = qubtest::bootEngine(32, c.height, qubtest::seventeenColors());
        const auto splash = std::dynamic_pointer_cast<Splash>(booted.qub->scene());
        ASSERT_NE(splash, nullptr);
        const auto& pixels = splash->paletteTest->buffer;
        // The palette-test buffer is row-major and 32 wide. Column 1 is stripe 1, so band rows
        // hold 1 there and the rows between the bands hold 0.
        auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 32 + x)]; };
        EXPECT_EQ(at(1, c.band - 1), 1) << c.height;
        EXPECT_EQ(at(1, c.height - c.band), 1) << c.height;
        // The row just below the top band is checked only when the two bands leave a gap between
        // them.
        if (c.height > 2 * c.band) {
            EXPECT_EQ(at(1, c.band), 0) << c.height;
        }
    }
}

} // namespace
