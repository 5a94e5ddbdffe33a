#include "qub/features/fonts/KernalFont.hpp"

#include "qub/QUB.hpp"
#include "qub/data/KernalFontData.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/text/Font.hpp"
#include "qub/tiles/Tileset.hpp"

namespace qub::features::fonts {

namespace {

std::u16string glyphOrder() {
    std::u16string chars;
    for (char16_t c = 0x20; c < 0x80; ++c) chars.push_back(c);
    chars[62] = u'\u2191'; // upwards arrow in place of ^
    chars[64] = u'\u2713'; // check mark in place of `
    chars[91] = u'\u00A3'; // pound sign in place of {
    chars[93] = u'\u2190'; // leftwards arrow in place of }
    chars[94] = u'\u2592'; // medium shade in place of ~
    chars[95] = u'\u2593'; // dark shade in place of DEL
    return chars;
}

} // namespace

const std::u16string KernalFont::CHARACTERS = glyphOrder();

void KernalFont::enable(QUB& qub) {
    using data::KernalFontData;
    auto tileset =
        qub.createTileset(std::nullopt, KernalFontData::H_TILES, KernalFontData::V_TILES, KernalFontData::TILE_SIZE);
    const int brightest = qub.rom ? qub.rom->palette.brightestIndex() : 0;
    for (auto& pixel : KernalFontData::DATA)
        if (pixel == 1) pixel = static_cast<std::uint8_t>(brightest);
    tileset->fromBytes(KernalFontData::DATA, KernalFontData::WIDTH, KernalFontData::HEIGHT);
    font = qub.createFont("kernal", std::move(tileset), CHARACTERS);
    qub.defaultFont = font;
}

} // namespace qub::features::fonts
