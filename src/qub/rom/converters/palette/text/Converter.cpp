// Reads a text palette line by line: a line is either a comment or one hexadecimal colour.
#include "qub/rom/converters/palette/text/Converter.hpp"

#include "qub/formats/Files.hpp"

namespace qub::rom::converters::palette::text {

namespace {

// Digits up to the first non-hex character; saturates far above any colour so that getBytes refuses it.
std::int64_t parseHex(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) i += 2;
    constexpr std::int64_t CAP = std::int64_t{1} << 40;
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        value = value >= CAP ? CAP : value * 16 + d;
    }
    return value;
}

} // namespace

Converter& Converter::process(const std::string& path, const Palette& palette) {
    parse(formats::readTextFile(path));
    (void)palette;
    return *this;
}

void Converter::parse(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && colors.size() < 256) {
        std::size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.substr(0, 2) == "--") continue;
        if (!line.empty() && line[0] == '#') line.remove_prefix(1);
        if (line.substr(0, 2) == "0x") line.remove_prefix(2);
        colors.push_back(parseHex(line));
    }
}

} // namespace qub::rom::converters::palette::text
