// The encodings that every part of an Aseprite file shares: texts, 16.16 fixed point and
// checked narrow fields.
#pragma once

#include "qub/Error.hpp"
#include "qub/data/BytesInput.hpp"
#include "qub/data/BytesOutput.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace ase::types {

// A WORD byte count, then that many UTF-8 bytes.
inline std::string readAseString(qub::data::BytesInput& in) {
    const int n = in.readU16();
    return in.readString(n);
}

inline void writeAseString(qub::data::BytesOutput& out, std::string_view s) {
    out.writeU16(static_cast<std::int64_t>(s.size()));
    out.writeString(s);
}

// Bytes that a text takes on the file, its count included.
[[nodiscard]] inline int aseStringSize(std::string_view s) { return 2 + static_cast<int>(s.size()); }

inline double readFixed(qub::data::BytesInput& in) { return in.readI32() / 65536.0; }

// Rounds to the nearest 1/65536; a value that 16.16 cannot hold is "Value out of range".
inline void writeFixed(qub::data::BytesOutput& out, double v) {
    const double scaled = std::round(v * 65536.0);
    if (!std::isfinite(scaled) || scaled < -2147483648.0 || scaled > 2147483647.0)
        throw qub::Error(qub::VALUE_OUT_OF_RANGE);
    out.writeI32(static_cast<std::int64_t>(scaled));
}

// A signed 24-bit value (the tag colour), low byte first.
inline int readI24(qub::data::BytesInput& in) {
    const auto v = static_cast<int>(in.readU24());
    return v >= 0x800000 ? v - 0x1000000 : v;
}

inline void writeI24(qub::data::BytesOutput& out, std::int64_t v) {
    if (v < -0x800000 || v > 0x7FFFFF) throw qub::Error(qub::VALUE_OUT_OF_RANGE);
    out.writeU24(v & 0xFFFFFF);
}

} // namespace ase::types
