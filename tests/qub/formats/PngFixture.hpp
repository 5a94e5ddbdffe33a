// Writes small RGBA PNG files for the converter tests through libpng's simplified API.
#pragma once

#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace qub::testing {

// Pixels as 0xRRGGBBAA, row by row.
inline void writePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels.size() * 4);
    for (const std::uint32_t p : pixels) {
        rgba.push_back(static_cast<std::uint8_t>(p >> 24));
        rgba.push_back(static_cast<std::uint8_t>(p >> 16));
        rgba.push_back(static_cast<std::uint8_t>(p >> 8));
        rgba.push_back(static_cast<std::uint8_t>(p));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path);
}

// A fresh empty directory under the system's temporary directory, removed with the object.
class TempDir {
  public:
    explicit TempDir(const std::string& name) {
        _path = std::filesystem::temp_directory_path() / ("qub-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] std::string file(const std::string& name) const { return (_path / name).string(); }
    [[nodiscard]] std::string str() const { return _path.string(); }

  private:
    std::filesystem::path _path;
};

} // namespace qub::testing
