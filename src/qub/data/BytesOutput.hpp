// Little-endian writer into a growing byte buffer. A value that does not fit its field
// is "Value out of range", never wrapped.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qub::data {

class BytesOutput {
public:
    BytesOutput() = default;

    void writeU8(std::int64_t v);
    void writeI8(std::int64_t v);
    void writeU16(std::int64_t v);
    void writeI16(std::int64_t v);
    void writeU24(std::int64_t v);
    void writeU32(std::int64_t v);
    void writeI32(std::int64_t v);
    void writeU64(std::uint64_t v);
    void writeI64(std::int64_t v);
    void writeF32(float v);
    void writeF64(double v);
    void writeBytes(std::span<const std::uint8_t> bytes);
    // The text's bytes as they stand (UTF-8), without a length.
    void writeString(std::string_view s);

    [[nodiscard]] std::size_t size() const { return _bytes.size(); }
    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    [[nodiscard]] std::vector<std::uint8_t>& bytes() { return _bytes; }
    // Hands the buffer over and leaves this output empty.
    [[nodiscard]] std::vector<std::uint8_t> take() { return std::move(_bytes); }

private:
    void put(std::uint64_t v, int n);
    std::vector<std::uint8_t> _bytes;
};

} // namespace qub::data
