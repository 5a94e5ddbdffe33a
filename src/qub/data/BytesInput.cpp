/*
 * Reads little-endian values from a span it does not own, advancing one position. readU8 to
 * readU32 and readSpan each check their full width with require before touching a byte, so a short
 * buffer throws and leaves the position as it was. The other reads are built on these: the signed
 * and float reads cast or bit_cast the unsigned ones, and readU64 uses two readU32 calls.
 */
#include "qub/data/BytesInput.hpp"

#include "qub/Error.hpp"

#include <bit>
#include <cstring>

namespace qub::data {

void BytesInput::require(std::int64_t n) const {
    // Negative counts are tested first, so the cast below never turns -1 into a huge unsigned
    // count.
    if (n < 0) throw Error(OUT_OF_BOUNDS);
    if (static_cast<std::uint64_t>(n) > remaining()) throw Error(UNEXPECTED_END);
}

void BytesInput::seek(std::int64_t pos) {
    // A pos equal to size is accepted; it leaves the reader at the end, where the next read
    // throws.
    if (pos < 0 || static_cast<std::uint64_t>(pos) > _data.size()) throw Error(OUT_OF_BOUNDS);
    _pos = static_cast<std::size_t>(pos);
}

void BytesInput::skip(std::int64_t n) {
    require(n);
    _pos += static_cast<std::size_t>(n);
}

std::uint8_t BytesInput::readU8() {
    require(1);
    return _data[_pos++];
}

std::int8_t BytesInput::readI8() { return static_cast<std::int8_t>(readU8()); }

std::uint16_t BytesInput::readU16() {
    require(2);
    // The low byte comes first: the bytes 0x34 0x12 give 0x1234.
    const std::uint16_t v = static_cast<std::uint16_t>(_data[_pos] | (_data[_pos + 1] << 8));
    _pos += 2;
    return v;
}

std::int16_t BytesInput::readI16() { return static_cast<std::int16_t>(readU16()); }

std::uint32_t BytesInput::readU24() {
    require(3);
    const std::uint32_t v = _data[_pos] | (_data[_pos + 1] << 8) | (static_cast<std::uint32_t>(_data[_pos + 2]) << 16);
    _pos += 3;
    return v;
}

std::uint32_t BytesInput::readU32() {
    require(4);
    std::uint32_t v = 0;
    // Walks from the highest byte down and shifts the earlier bytes up 8 bits each time: 01 02 03
    // 04 gives 0x04030201.
    for (int i = 3; i >= 0; --i) v = (v << 8) | _data[_pos + static_cast<std::size_t>(i)];
    _pos += 4;
    return v;
}

std::int32_t BytesInput::readI32() { return static_cast<std::int32_t>(readU32()); }

std::uint64_t BytesInput::readU64() {
    // The low half is stored first. With 4 to 7 bytes left, the first half is consumed before the
    // second read throws.
    const std::uint64_t lo = readU32();
    const std::uint64_t hi = readU32();
    return lo | (hi << 32);
}

std::int64_t BytesInput::readI64() { return static_cast<std::int64_t>(readU64()); }

float BytesInput::readF32() { return std::bit_cast<float>(readU32()); }

double BytesInput::readF64() { return std::bit_cast<double>(readU64()); }

std::span<const std::uint8_t> BytesInput::readSpan(std::int64_t n) {
    require(n);
    // A view into the caller's buffer, valid only as long as that buffer lives.
    auto s = _data.subspan(_pos, static_cast<std::size_t>(n));
    _pos += static_cast<std::size_t>(n);
    return s;
}

std::vector<std::uint8_t> BytesInput::readBytes(std::int64_t n) {
    const auto s = readSpan(n);
    return {s.begin(), s.end()};
}

std::string BytesInput::readString(std::int64_t n) {
    const auto s = readSpan(n);
    return {reinterpret_cast<const char*>(s.data()), s.size()};
}

} // namespace qub::data
