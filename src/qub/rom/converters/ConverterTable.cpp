// Builds the converter table with one default instance per entry.
#include "qub/rom/converters/ConverterTable.hpp"

#include "qub/rom/converters/audio/wav/Converter.hpp"
#include "qub/rom/converters/fonts/json/Converter.hpp"
#include "qub/rom/converters/palette/png/Converter.hpp"
#include "qub/rom/converters/palette/text/Converter.hpp"
#include "qub/rom/converters/sprites/aseprite/Converter.hpp"
#include "qub/rom/converters/tilemaps/aseprite/Converter.hpp"

namespace qub::rom {

// Each call builds new converter instances, so chunks gathered through one table never show up in
// another.
ConverterTable makeConverters() {
    ConverterTable table;
    table["audio"] = {{"wav", std::make_shared<converters::audio::wav::Converter>()}};
    // Two converters share the palette category; the extension key picks between them.
    table["palette"] = {{"", std::make_shared<converters::palette::text::Converter>()},
                        {"png", std::make_shared<converters::palette::png::Converter>()}};
    table["fonts"] = {{"json", std::make_shared<converters::fonts::json::Converter>()}};
    table["sprites"] = {{"aseprite", std::make_shared<converters::sprites::aseprite::Converter>()}};
    table["tilemaps"] = {{"aseprite", std::make_shared<converters::tilemaps::aseprite::Converter>()}};
    return table;
}

// The map itself is const, yet the converters it points to are not, so process can still be called
// on them and keeps adding to their results.
const ConverterTable CONVERTERS = makeConverters();

} // namespace qub::rom
