/*
 * Converts between UTF-8 and UTF-16 by hand, one code point at a time. toUtf16 classifies each
 * lead byte, checks its continuation bytes, rejects overlong, surrogate and out-of-range values,
 * and splits code points above U+FFFF into surrogate pairs. toUtf8 joins valid surrogate pairs
 * back together and passes each code point to appendUtf8. Bad input never throws: each bad spot
 * becomes U+FFFD.
 */
#include "qub/Utf.hpp"

#include <cstdint>

namespace qub {

namespace {

// Chooses 1 to 4 bytes by the value's range. For example, U+00E9 gives 0xC3 0xA9.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        // min is the smallest value this length may encode; anything below it is overlong. For
        // example, 0xC0 0x80 decodes to 0, which is below 0x80.
        std::uint32_t min = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07, min = 0x10000;
        } else {
            len = 0; // stray continuation or invalid lead byte
        }
        if (len == 0) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        // A sequence cut off by the end of the input fails this check without reading past the
        // end.
        bool ok = i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok || (len > 1 && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)))) {
            out += u'\uFFFD';
            // Only the lead byte is consumed, so each following continuation byte later becomes
            // its own U+FFFD.
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            // For example, U+1F600 minus 0x10000 is 0xF600, which gives the pair 0xD83D and
            // 0xDE00.
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += len;
    }
    return out;
}

std::string toUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::uint32_t cp = s[i];
        // A high surrogate is joined only when the next unit is a low surrogate; otherwise it
        // falls through to the U+FFFD branch.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    return out;
}

} // namespace qub
