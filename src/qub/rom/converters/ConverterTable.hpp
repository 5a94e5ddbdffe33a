// The converter table: one converter per asset category and file extension (without the dot).
#pragma once

#include "qub/rom/converters/Converter.hpp"

#include <map>
#include <memory>
#include <string>

namespace qub::rom {

using ConverterTable = std::map<std::string, std::map<std::string, std::shared_ptr<converters::Converter>>>;

// A new table of fresh converters: "audio"/"wav", "palette"/"" (text), "palette"/"png",
// "fonts"/"json", "sprites"/"aseprite", "tilemaps"/"aseprite".
[[nodiscard]] ConverterTable makeConverters();

// The module's table, built once at start-up. Its instances are shared and never reset, so
// their results pile up over every file processed through it; a ROM build that must start
// clean takes its own table from makeConverters().
extern const ConverterTable CONVERTERS;

} // namespace qub::rom
