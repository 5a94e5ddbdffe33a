// Small helpers shared by the Aseprite tests: reading a test file and building chunk bytes.
#pragma once

#include "qub/data/BytesOutput.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace asetest {

inline std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline std::string testFile(const std::string& name) { return std::string(QUB_TESTDATA_DIR) + "/aseprite/" + name; }

// One chunk: its size and type, then the payload.
inline std::vector<std::uint8_t> chunkBytes(int type, std::span<const std::uint8_t> payload) {
    qub::data::BytesOutput out;
    out.writeI32(static_cast<std::int64_t>(payload.size()) + 6);
    out.writeU16(type);
    out.writeBytes(payload);
    return out.take();
}

// A whole file around the given frames' chunk bytes: a 128-byte header and one frame header
// per frame, with the chunk count in the 32-bit field (or only in the old one).
struct FileBuilder {
    int width = 4;
    int height = 4;
    int colorDepth = 8;
    int flags = 1;
    std::vector<std::vector<std::vector<std::uint8_t>>> frames;
    bool oldCountOnly = false;

    [[nodiscard]] std::vector<std::uint8_t> build() const {
        qub::data::BytesOutput body;
        for (const auto& chunks : frames) {
            std::size_t size = 16;
            for (const auto& c : chunks) size += c.size();
            body.writeI32(static_cast<std::int64_t>(size));
            body.writeU16(0xF1FA);
            body.writeU16(std::min<std::int64_t>(static_cast<std::int64_t>(chunks.size()), 0xFFFF));
            body.writeU16(100);
            body.writeU16(0);
            body.writeI32(oldCountOnly ? 0 : static_cast<std::int64_t>(chunks.size()));
            for (const auto& c : chunks) body.writeBytes(c);
        }
        qub::data::BytesOutput out;
        out.writeI32(static_cast<std::int64_t>(128 + body.size()));
        out.writeU16(0xA5E0);
        out.writeU16(static_cast<std::int64_t>(frames.size()));
        out.writeU16(width);
        out.writeU16(height);
        out.writeU16(colorDepth);
        out.writeI32(flags);
        out.writeU16(100);
        for (int i = 0; i < 128 - 20; ++i) out.writeU8(0);
        out.writeBytes(body.bytes());
        return out.take();
    }
};

} // namespace asetest
