/*
 * Appends values to a vector, low byte first. Each integer write up to 32 bits checks its range
 * before put, so a rejected value leaves the buffer unchanged. The 64-bit and float writes store
 * all their bits without a check.
 */
#include "qub/data/BytesOutput.hpp"

#include "qub/Error.hpp"

#include <bit>

namespace qub::data {

namespace {
void check(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    if (v < lo || v > hi) throw Error(VALUE_OUT_OF_RANGE);
}
} // namespace

void BytesOutput::put(std::uint64_t v, int n) {
    // Shifting by 8 * i picks byte i. A negative value cast to uint64 keeps its two's-complement
    // low bytes, so -2 through writeI16 gives FE FF.
    for (int i = 0; i < n; ++i) _bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The comma operator runs check first, and its throw stops put from running.
void BytesOutput::writeU8(std::int64_t v) { check(v, 0, 0xFF), put(static_cast<std::uint64_t>(v), 1); }
void BytesOutput::writeI8(std::int64_t v) { check(v, -0x80, 0x7F), put(static_cast<std::uint64_t>(v), 1); }
void BytesOutput::writeU16(std::int64_t v) { check(v, 0, 0xFFFF), put(static_cast<std::uint64_t>(v), 2); }
void BytesOutput::writeI16(std::int64_t v) { check(v, -0x8000, 0x7FFF), put(static_cast<std::uint64_t>(v), 2); }
void BytesOutput::writeU24(std::int64_t v) { check(v, 0, 0xFFFFFF), put(static_cast<std::uint64_t>(v), 3); }
void BytesOutput::writeU32(std::int64_t v) { check(v, 0, 0xFFFFFFFFLL), put(static_cast<std::uint64_t>(v), 4); }
void BytesOutput::writeI32(std::int64_t v) {
    check(v, -0x80000000LL, 0x7FFFFFFFLL), put(static_cast<std::uint64_t>(v), 4);
}
void BytesOutput::writeU64(std::uint64_t v) { put(v, 8); }
void BytesOutput::writeI64(std::int64_t v) { put(static_cast<std::uint64_t>(v), 8); }
void BytesOutput::writeF32(float v) { put(std::bit_cast<std::uint32_t>(v), 4); }
void BytesOutput::writeF64(double v) { put(std::bit_cast<std::uint64_t>(v), 8); }

void BytesOutput::writeBytes(std::span<const std::uint8_t> bytes) {
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
}

void BytesOutput::writeString(std::string_view s) { _bytes.insert(_bytes.end(), s.begin(), s.end()); }

} // namespace qub::data
