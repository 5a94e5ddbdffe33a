// libpng reports errors by longjmp, so every libpng call sits in a small function whose frame
// holds no C++ object with a destructor; those functions only fill plain structs and buffers
// that the C++ code around them owns.
#include "qub/formats/PngReader.hpp"

#include "qub/Error.hpp"
#include "qub/formats/Files.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace qub::formats {

namespace {

struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
    std::size_t nextChunk; // where the header of the chunk after the one being read starts
};

struct Failure {
    char message[200];
};

struct Header {
    png_uint_32 width;
    png_uint_32 height;
    int paletteCount; // -1 without a PLTE chunk
    png_color palette[256];
};

void onError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

// libpng names the chunk a warning is about ("iCCP: known incorrect sRGB profile"). A problem
// in a chunk that shapes the pixels handed over (size, palette, transparency, image data) would
// make them wrong, so it fails as an error would; anything else concerns chunks this reader
// never looks at and is let pass.
void onWarning(png_structp png, png_const_charp message) {
    if (message == nullptr) return;
    for (const char* chunk : {"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}) {
        if (std::strncmp(message, chunk, 4) == 0 && message[4] == ':') onError(png, message);
    }
}

// libpng reads the chunks in file order, each one's length and type in a single read where the one
// before it ended. A length that runs past the end of the data is refused at that read, before libpng
// learns it and could set anything aside for the chunk; a problem libpng finds earlier still comes first.
void onRead(png_structp png, png_bytep out, std::size_t n) {
    auto* src = static_cast<Source*>(png_get_io_ptr(png));
    const std::size_t left = src->size - src->pos;
    if (n > left) png_error(png, "Unexpected end of data");
    if (src->pos == src->nextChunk) {
        const std::size_t length = left < 12 ? 0 : png_get_uint_32(src->data + src->pos);
        if (left < 12 || length > left - 12) png_error(png, "Unexpected end of data"); // length, type, CRC
        src->nextChunk += 12 + length;
    }
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

// Reads up to the image data and sets up the expansion to 8-bit RGBA. Returns false on a libpng error.
bool readHeader(png_structp png, png_infop info, Header* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    if (header->width == 0 || header->height == 0) png_error(png, "Image has no pixels");
    if (static_cast<std::int64_t>(header->width) * header->height > PngReader::MAX_PIXELS)
        png_error(png, "Image too large");
    png_colorp palette = nullptr;
    int count = 0;
    header->paletteCount = -1;
    if (png_get_PLTE(png, info, &palette, &count) == PNG_INFO_PLTE && palette != nullptr) {
        if (count < 0 || count > 256) png_error(png, "Invalid palette");
        header->paletteCount = count;
        std::memcpy(header->palette, palette, sizeof(png_color) * static_cast<std::size_t>(count));
    }
    const int colorType = png_get_color_type(png, info);
    png_set_expand(png); // palette to RGB, gray below 8 bits to 8, tRNS to alpha
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER); // no effect where alpha already exists
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(header->width) * 4)
        png_error(png, "Unexpected pixel layout");
    return true;
}

bool readRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    (void)info;
    return true;
}

// Owns the libpng read and info structs for the C++ side.
class PngHandle {
  public:
    explicit PngHandle(Failure* failure) {
        _png = png_create_read_struct(PNG_LIBPNG_VER_STRING, failure, onError, onWarning);
        if (_png) _info = png_create_info_struct(_png);
        if (!_png || !_info) throw Error("Invalid PNG: out of memory");
    }
    ~PngHandle() { png_destroy_read_struct(&_png, _info ? &_info : nullptr, nullptr); }
    PngHandle(const PngHandle&) = delete;
    PngHandle& operator=(const PngHandle&) = delete;

    [[nodiscard]] png_structp png() const { return _png; }
    [[nodiscard]] png_infop info() const { return _info; }

  private:
    png_structp _png = nullptr;
    png_infop _info = nullptr;
};

} // namespace

PngImage PngReader::fromBytes(std::span<const std::uint8_t> bytes) {
    Failure failure{};
    Source source{bytes.data(), bytes.size(), 0, 8}; // the first chunk follows the 8-byte signature
    PngHandle handle(&failure);
    png_set_read_fn(handle.png(), &source, onRead);
    png_set_user_limits(handle.png(), 1u << 16, 1u << 16);
    png_set_chunk_malloc_max(handle.png(), MAX_CHUNK_BYTES);
    // Every chunk but IHDR, PLTE, tRNS, IDAT and IEND is skipped through libpng's small stack buffer
    // (its CRC still checked), never read whole into memory: none of the others shapes the pixels
    // handed over, since nothing is gamma-corrected, shifted or composed on a background.
    png_set_keep_unknown_chunks(handle.png(), PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    // Problems libpng rates benign arrive as warnings, which onWarning sorts: a bad CRC or an oversized
    // length in a chunk skipped above does not stop the pixels being read.
    png_set_benign_errors(handle.png(), 1);

    Header header{};
    if (!readHeader(handle.png(), handle.info(), &header)) throw Error(std::string("Invalid PNG: ") + failure.message);

    PngImage image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    if (header.paletteCount >= 0) {
        image.hasPalette = true;
        image.palette.reserve(static_cast<std::size_t>(header.paletteCount));
        for (int i = 0; i < header.paletteCount; ++i) {
            const png_color& c = header.palette[i];
            image.palette.push_back((std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue);
        }
    }
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    image.rgba.assign(stride * static_cast<std::size_t>(image.height), 0);
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = image.rgba.data() + y * stride;
    if (!readRows(handle.png(), handle.info(), rows.data()))
        throw Error(std::string("Invalid PNG: ") + failure.message);
    return image;
}

PngImage PngReader::fromFile(const std::string& path) {
    const std::vector<std::uint8_t> bytes = readFile(path);
    return fromBytes(bytes);
}

} // namespace qub::formats
