// Little-endian reader over a byte buffer. Every read is checked: past the end is
// "Unexpected end of data", a negative length or a bad position is "Out of bounds".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qub::data {

class BytesInput {
public:
    explicit BytesInput(std::span<const std::uint8_t> data) : _data(data) {}

    [[nodiscard]] std::size_t size() const { return _data.size(); }
    [[nodiscard]] std::size_t position() const { return _pos; }
    [[nodiscard]] std::size_t remaining() const { return _data.size() - _pos; }
    [[nodiscard]] bool atEnd() const { return _pos >= _data.size(); }
    // Moves to an absolute position, at most the end; beyond it is "Out of bounds".
    void seek(std::int64_t pos);
    // Skips n bytes; a negative n is "Out of bounds", more than remain is "Unexpected end of data".
    void skip(std::int64_t n);

    std::uint8_t readU8();
    std::int8_t readI8();
    std::uint16_t readU16();
    std::int16_t readI16();
    std::uint32_t readU24();
    std::uint32_t readU32();
    std::int32_t readI32();
    std::uint64_t readU64();
    std::int64_t readI64();
    float readF32();
    double readF64();

    // The next n bytes as a copy, or as a view into the buffer.
    std::vector<std::uint8_t> readBytes(std::int64_t n);
    std::span<const std::uint8_t> readSpan(std::int64_t n);
    // The next n bytes as text (taken as UTF-8, not validated).
    std::string readString(std::int64_t n);

    // Throws "Unexpected end of data" unless n more bytes remain (n < 0: "Out of bounds").
    void require(std::int64_t n) const;

private:
    std::span<const std::uint8_t> _data;
    std::size_t _pos = 0;
};

} // namespace qub::data
