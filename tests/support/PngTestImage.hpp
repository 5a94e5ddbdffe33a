// Decodes a PNG file into 8-bit RGBA rows for tests that compare pictures with one.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

struct PngTestImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4, rows from the top

    // Packs one pixel as 0xRRGGBBAA: bytes FF 80 00 FF give 0xFF8000FF. x must lie in [0, width)
    // and y in [0, height).
    [[nodiscard]] std::uint32_t pixel(int x, int y) const {
        const auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    }

    static PngTestImage load(const std::string& path) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error("cannot read " + path);
        // Set after the header is read and before sizing, so PNG_IMAGE_SIZE counts 4 bytes a pixel
        // and the decoder converts any stored format to RGBA.
        image.format = PNG_FORMAT_RGBA;
        PngTestImage out;
        out.width = static_cast<int>(image.width);
        out.height = static_cast<int>(image.height);
        out.rgba.resize(PNG_IMAGE_SIZE(image));
        // A row stride of 0 asks for packed rows of width * 4 bytes, top row first.
        if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
            png_image_free(&image);
            throw std::runtime_error("cannot decode " + path);
        }
        return out;
    }
};

} // namespace testsupport
