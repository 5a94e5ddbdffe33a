// Colour packing, repacking, luminance and text form, and the sharing rule of colour maps.
#include "qub/Color.hpp"
#include "qub/ColorMap.hpp"
#include "qub/Error.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using qub::Color;

// Each channel keeps only its low 8 bits, so 0x11A packs as 0x1A and -1 packs as 0xFF. fromRGBA
// gives alpha 0xFF when alpha is left out. fromInt24 drops everything above bit 23, which loses
// the 0x7F, and takes alpha as its second argument.
TEST(ColorTest, PackingCutsChannelsToEightBits) {
    EXPECT_EQ(Color::fromRGBA(0x11, 0x22, 0x33, 0x44), 0x11223344u);
    EXPECT_EQ(Color::fromRGBA(0x1A, 0x1C, 0x2C), 0x1A1C2CFFu);
    EXPECT_EQ(Color::fromRGBA(0x11A, 0x1C, 0x2C), 0x1A1C2CFFu);
    EXPECT_EQ(Color::fromRGBA(-1, 0, 0, 0), 0xFF000000u);
    EXPECT_EQ(Color::fromInt24(0x1A1C2C), 0x1A1C2CFFu);
    EXPECT_EQ(Color::fromInt24(0x7F1A1C2C, 0x10), 0x1A1C2C10u);
    EXPECT_EQ(Color::fromARGB(0x44, 0x11, 0x22, 0x33), 0x44112233u);
    EXPECT_EQ(Color::fromARGB(0x11, 0x22, 0x33), 0x01112233u);
    const std::uint32_t c = 0xF1223344u;
    EXPECT_EQ(Color::get_r(c), 0xF1);
    EXPECT_EQ(Color::get_g(c), 0x22);
    EXPECT_EQ(Color::get_b(c), 0x33);
    EXPECT_EQ(Color::get_a(c), 0x44);
    // The float getters divide the channel by 255, so 0x33, which is 51, gives 51 / 255 = 0.2.
    EXPECT_DOUBLE_EQ(Color::get_af(0x000000FFu), 1.0);
    EXPECT_DOUBLE_EQ(Color::get_rf(0x33000000u), 0.2);
}

// format lays out the R, G, B and A bytes of a packed RGBA value in the named order. The
// three-byte layouts leave the top byte zero, and an enum value outside the list, 6 here, yields
// 0.
TEST(ColorTest, FormatAndArrangeReorderBytes) {
    const std::uint32_t c = 0x11223344u;
    const struct {
        qub::PixelFormat format;
        std::uint32_t expected;
    } formats[] = {
        {qub::PixelFormat::ABGR, 0x44332211u}, {qub::PixelFormat::ARGB, 0x44112233u},
        {qub::PixelFormat::BGR, 0x00332211u},  {qub::PixelFormat::BGRA, 0x33221144u},
        {qub::PixelFormat::RGB, 0x00112233u},  {qub::PixelFormat::RGBA, 0x11223344u},
    };
    for (const auto& f : formats) EXPECT_EQ(Color::format(c, f.format), f.expected) << static_cast<int>(f.format);
    EXPECT_EQ(Color::format(c, static_cast<qub::PixelFormat>(6)), 0u);

    const struct {
        std::vector<int> order;
        std::uint32_t expected;
    } orders[] = {
        {{0, 1, 2, 3}, 0x11223344u},
        {{3, 2, 1, 0}, 0x44332211u},
        {{1, 2, 3, 0}, 0x44112233u},
        {{3}, 0x11u},
        {{7}, 0u},
        {{}, 0u},
        {{-1, 3}, 0x1100u},
    };
    // Entry i names the byte of c, counted from the lowest (0 = alpha, 3 = red), that becomes byte
    // i of the result, also counted from the lowest. An index outside 0..3 gives a zero byte. For
    // example, {-1, 3} leaves byte 0 empty and puts 0x11 into byte 1, giving 0x1100.
    for (const auto& o : orders) EXPECT_EQ(Color::arrange(c, o.order), o.expected) << o.order.size();
    // Every format agrees with its arrangement.
    EXPECT_EQ(Color::arrange(0xA1B2C3D4u, std::vector{3, 2, 1, 0}), Color::format(0xA1B2C3D4u, qub::PixelFormat::ABGR));
    EXPECT_EQ(Color::arrange(0xA1B2C3D4u, std::vector{1, 2, 3, 0}), Color::format(0xA1B2C3D4u, qub::PixelFormat::ARGB));
    // An order longer than four entries throws instead of building a result.
    EXPECT_EQ(qubtest::errorOf([&] { (void)Color::arrange(c, std::vector{0, 1, 2, 3, 0}); }), "4 bytes max");
}

// toString writes eight upper-case hex digits, then each channel. distance sums the squared
// differences of r, g and b and ignores alpha: 0x0A against 0 gives 100. Luminance also ignores
// alpha and weights the linearised channels by 0.2126, 0.7152 and 0.0722.
TEST(ColorTest, TextDistanceAndLuminance) {
    EXPECT_EQ(Color::toString(0x1A1C2CFFu), "1A1C2CFF r=1A,g=1C,b=2C,a=FF");
    EXPECT_EQ(Color::toString(0u), "00000000 r=00,g=00,b=00,a=00");
    EXPECT_EQ(Color::toString(0xFFFFFFFFu), "FFFFFFFF r=FF,g=FF,b=FF,a=FF");

    EXPECT_EQ(Color::distance(0x11223300u, 0x112233FFu), 0.0);
    EXPECT_EQ(Color::distance(0x000000FFu, 0xFFFFFFFFu), 3.0 * 255 * 255);
    EXPECT_EQ(Color::distance(0x0A000000u, 0x00000000u), 100.0);

    EXPECT_EQ(Color::get_luminance(0x000000FFu), 0.0);
    EXPECT_DOUBLE_EQ(Color::get_luminance(0xFFFFFFFFu), 1.0);
    EXPECT_EQ(Color::get_luminance(0xFFFFFF00u), Color::get_luminance(0xFFFFFFFFu));
    // 10 lies on the straight part of the curve, 11 on the power part.
    EXPECT_DOUBLE_EQ(Color::get_luminance(0x0A000000u), 0.2126 * (10 / 255.0 / 12.92));
    EXPECT_DOUBLE_EQ(Color::get_luminance(0x000B0000u), 0.7152 * std::pow((11 / 255.0 + 0.055) / 1.055, 2.4));
    EXPECT_DOUBLE_EQ(Color::get_luminance(0x0000FF00u), 0.0722);
}

// An index with no entry maps to itself, negative ones included. A copy, and a map built over
// map.map(), share one table, so writes through arrayWrite or set show in all three. A map built
// from the same pairs has a table of its own and keeps 9. A null map and a default map both act as
// identity.
TEST(ColorMapTest, UnmappedIndicesMapToThemselvesAndHoldersShareWrites) {
    qub::ColorMap map{{3, 9}};
    EXPECT_EQ(map.get(3), 9);
    EXPECT_EQ(map.get(4), 4);
    EXPECT_EQ(map.get(-7), -7);
    const qub::ColorMap copy = map;
    const qub::ColorMap overSameMap(map.map());
    map.arrayWrite(3, 5);
    map.set(8, 0);
    EXPECT_EQ(copy.get(3), 5);
    EXPECT_EQ(overSameMap.get(3), 5);
    EXPECT_EQ(overSameMap.get(8), 0);
    EXPECT_TRUE(copy == overSameMap);

    const qub::ColorMap other{{3, 9}};
    EXPECT_FALSE(other == map);
    EXPECT_EQ(other.get(3), 9);

    auto shared = std::make_shared<qub::ColorMap::Map>();
    const qub::ColorMap fromMap(shared);
    (*shared)[1] = 2;
    EXPECT_EQ(fromMap.get(1), 2);
    shared->erase(1);
    EXPECT_EQ(fromMap.get(1), 1);
    EXPECT_EQ(qub::ColorMap(nullptr).get(6), 6);
    EXPECT_EQ(qub::ColorMap().get(6), 6);
}
