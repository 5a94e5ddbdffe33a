/*
 * inflate runs zlib into a buffer that starts at four times the input (at least 256 bytes) and
 * doubles when full. The buffer is capped at maxOut + 1 bytes, so reaching that size proves the
 * output is too large. After the loop the inflater is ended first, then it throws for overflow,
 * truncation, bad data or trailing input. deflate compresses in one call.
 */
#include "qub/data/Zlib.hpp"

#include "qub/Error.hpp"

#include <zlib.h>

#include <string>

namespace qub::data {

namespace {
[[noreturn]] void fail(const char* why) { throw Error(std::string("Invalid zlib stream: ") + why); }
} // namespace

std::vector<std::uint8_t> inflate(std::span<const std::uint8_t> in, std::size_t maxOut) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) fail("cannot start inflater");
    std::vector<std::uint8_t> out;
    // Grow the output as the stream demands, never beyond the cap.
    out.resize(std::min<std::size_t>(std::max<std::size_t>(in.size() * 4, 256), maxOut + 1));
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    int rc = Z_OK;
    std::size_t produced = 0;
    while (true) {
        if (produced == out.size()) {
            // Full at maxOut + 1 bytes means the output went past the cap, so the loop stops and
            // the check below reports it.
            if (out.size() > maxOut) break;
            out.resize(std::min(out.size() * 2, maxOut + 1));
        }
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(out.size() - produced);
        rc = ::inflate(&zs, Z_NO_FLUSH);
        // avail_out tells how much of the offered space zlib left unused.
        produced = out.size() - zs.avail_out;
        if (rc == Z_STREAM_END) break;
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break; // input ran out mid-stream
        // A Z_BUF_ERROR with input still left means only the output space ran out, and the loop
        // grows the buffer.
        if (rc != Z_OK && rc != Z_BUF_ERROR) break;
    }
    // The reason and the leftover count are taken before inflateEnd tears down the stream.
    const std::string reason = zs.msg ? zs.msg : "";
    const uInt trailing = zs.avail_in;
    inflateEnd(&zs);
    if (produced > maxOut) fail("output too large");
    if (rc != Z_STREAM_END) {
        if (rc == Z_OK || rc == Z_BUF_ERROR) fail("unexpected end of stream");
        fail(reason.empty() ? zError(rc) : reason.c_str());
    }
    // The stream ended cleanly but input bytes were left over.
    if (trailing != 0) fail("trailing bytes after the stream");
    out.resize(produced);
    return out;
}

std::vector<std::uint8_t> deflate(std::span<const std::uint8_t> in, int level) {
    // compressBound gives the worst-case size, so compress2 has room; it then writes the real
    // length into size.
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, in.data(), static_cast<uLong>(in.size()), level) != Z_OK)
        throw Error("Cannot compress data");
    out.resize(size);
    return out;
}

} // namespace qub::data
