// Conversion between UTF-8 (names, paths, messages) and 16-bit code units (drawn and measured text).
#pragma once

#include <string>
#include <string_view>

namespace qub {

// Invalid UTF-8 sequences become U+FFFD; code points above U+FFFF become surrogate pairs.
[[nodiscard]] std::u16string toUtf16(std::string_view utf8);

// Unpaired surrogates become U+FFFD.
[[nodiscard]] std::string toUtf8(std::u16string_view utf16);

} // namespace qub
