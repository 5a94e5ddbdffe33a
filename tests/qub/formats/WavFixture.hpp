// Builds small WAV files in memory for the WAV reader and sound converter tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qub::testing {

struct WavFixture {
    int format = 1;
    int channels = 1;
    std::uint32_t rate = 44100;
    int bits = 16;
    int blockAlign = -1; // -1: channels samples of whole bytes, as writers store them
    std::vector<std::uint8_t> data;
    // Chunks written before "fmt " and between "fmt " and "data", each id followed by its body.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> before, between;
    // Overrides the declared "data" size when not -1.
    std::int64_t dataSize = -1;

    static void put(std::vector<std::uint8_t>& out, std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    static void chunk(std::vector<std::uint8_t>& out, const std::string& id, const std::vector<std::uint8_t>& body) {
        out.insert(out.end(), id.begin(), id.end());
        put(out, body.size(), 4);
        out.insert(out.end(), body.begin(), body.end());
        if (body.size() % 2 != 0) out.push_back(0);
    }

    [[nodiscard]] std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
        for (const auto& [id, body] : before) chunk(out, id, body);
        std::vector<std::uint8_t> fmt;
        const int align = blockAlign >= 0 ? blockAlign : channels * ((bits + 7) / 8);
        put(fmt, static_cast<std::uint64_t>(format), 2);
        put(fmt, static_cast<std::uint64_t>(channels), 2);
        put(fmt, rate, 4);
        put(fmt, static_cast<std::uint64_t>(rate) * static_cast<std::uint64_t>(align), 4);
        put(fmt, static_cast<std::uint64_t>(align), 2);
        put(fmt, static_cast<std::uint64_t>(bits), 2);
        chunk(out, "fmt ", fmt);
        for (const auto& [id, body] : between) chunk(out, id, body);
        out.insert(out.end(), {'d', 'a', 't', 'a'});
        put(out, dataSize >= 0 ? static_cast<std::uint64_t>(dataSize) : data.size(), 4);
        out.insert(out.end(), data.begin(), data.end());
        const std::uint64_t riff = out.size() - 8;
        for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
        return out;
    }
};

} // namespace qub::testing
