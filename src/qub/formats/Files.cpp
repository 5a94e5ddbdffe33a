// Reads asset sources whole; errors name the path so that a build log points at the file.
#include "qub/formats/Files.hpp"

#include "qub/Error.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace qub::formats {

namespace {

// One reader serves both buffer types. The status check turns away a missing path or a directory
// before the size is asked for, and that size then sets the buffer length in a single resize.
template <typename Buffer> Buffer readAll(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(status)) throw Error("Cannot read file <" + path + ">");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw Error("Cannot read file <" + path + ">");
    // The limit is checked before the resize, so an oversized file fails with its own message and
    // nothing is allocated for it.
    if (size > MAX_FILE_SIZE) throw Error("File too large <" + path + ">");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("Cannot read file <" + path + ">");
    Buffer out;
    out.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken reads fewer bytes and fails here, rather than
    // returning a zero-filled tail.
    if (in.gcount() != static_cast<std::streamsize>(size)) throw Error("Cannot read file <" + path + ">");
    return out;
}

} // namespace

std::vector<std::uint8_t> readFile(const std::string& path) { return readAll<std::vector<std::uint8_t>>(path); }

std::string readTextFile(const std::string& path) { return readAll<std::string>(path); }

// Passing the error code makes a filesystem error yield false instead of throwing.
bool pathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace qub::formats
