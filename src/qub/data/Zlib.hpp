// zlib streams: the ROM image and Aseprite cels. The inflater checks the header and the
// Adler-32 sum, refuses trailing bytes and caps its output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qub::data {

inline constexpr std::size_t MAX_INFLATED = 64u << 20; // 64 MiB

// Fails with "Invalid zlib stream: " and zlib's reason (or "output too large" past maxOut).
[[nodiscard]] std::vector<std::uint8_t> inflate(std::span<const std::uint8_t> in, std::size_t maxOut = MAX_INFLATED);

// One zlib stream at the given level (9 = best).
[[nodiscard]] std::vector<std::uint8_t> deflate(std::span<const std::uint8_t> in, int level = 9);

} // namespace qub::data
