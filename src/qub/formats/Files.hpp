// Whole-file reading for the asset converters and their readers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qub::formats {

// Largest source file read, far above any asset; a bigger one is refused, not loaded.
inline constexpr std::uintmax_t MAX_FILE_SIZE = 256u << 20;

// The file's bytes; fails with "Cannot read file <path>" when it cannot be opened or read.
[[nodiscard]] std::vector<std::uint8_t> readFile(const std::string& path);
// The file's bytes as text (no decoding).
[[nodiscard]] std::string readTextFile(const std::string& path);
// True when a file or a directory exists at the path.
[[nodiscard]] bool pathExists(const std::string& path);

} // namespace qub::formats
