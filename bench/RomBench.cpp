// Reading a ROM image of about 200 KB from compressed bytes, shaped like the shipped one: a small
// tile set and map, sprites, a 161-glyph font and a few seconds of 16-bit sound.
#include "qub/data/BytesOutput.hpp"
#include "qub/data/Zlib.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/rom/RomChunk.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the two size bytes, the tile count, then size × size × count pixels. Each pixel is the
// top four bits of a running seed, so its value is 0 to 15. For example, tileset(8, 6, 1) gives 2
// + 4 + 384 bytes.
Bytes tileset(int size, int count, unsigned seed) {
    qub::data::BytesOutput p;
    p.writeU8(size);
    p.writeU8(size);
    p.writeI32(count);
    // The seed is a by-value copy that moves by a fixed step for each pixel, so the same seed
    // always gives the same tiles.
    for (int i = 0; i < size * size * count; ++i) p.writeU8(((seed += 2654435761u) >> 28) & 0x0F);
    return p.take();
}

// Layout: magic number, 17 palette colours, then chunks in this order: UI tiles, UI map, 16
// sprites, font tiles, font characters and five sounds.
Bytes shapedImage() {
    qub::data::BytesOutput out;
    out.writeU32(qub::rom::Rom::MAGIC_NUMBER);
    out.writeU8(17);
    // The colours run from 0 up to 16 × 0x0F0F0F = 0xF0F0F0, so each fits in the 24 bits written.
    for (int i = 0; i < 17; ++i) out.writeU24(i * 0x0F0F0F);
    qub::rom::RomChunk(1, "ui", tileset(8, 6, 1)).write(out);
    qub::data::BytesOutput map;
    map.writeU8(2);
    map.writeString("ui");
    map.writeI32(9);
    map.writeI32(3);
    // The map is 9 × 3 = 27 cells. Each cell takes a 16-bit tile index from 0 to 6 (within the six
    // "ui" tiles), then three zero bytes.
    for (int i = 0; i < 27; ++i) {
        map.writeU16(i % 7);
        map.writeU8(0);
        map.writeU8(0);
        map.writeU8(0);
    }
    qub::rom::RomChunk(2, "ui", map.take()).write(out);
    for (int s = 0; s < 16; ++s) {
        qub::data::BytesOutput sprite;
        sprite.writeU8(32);
        sprite.writeU8(32);
        sprite.writeI32(1);
        sprite.writeI32(100);
        // Pixel values stay between 0 and 16, one for each of the 17 palette colours.
        for (int i = 0; i < 32 * 32; ++i) sprite.writeU8((i * (s + 3)) % 17);
        qub::rom::RomChunk(3, "sprite" + std::to_string(s), sprite.take()).write(out);
    }
    qub::rom::RomChunk(1, "font:russian", tileset(8, 161, 7)).write(out);
    std::string chars;
    // The 161 characters cycle through the 90 codes from '!' to 'z'.
    for (int i = 0; i < 161; ++i) chars += static_cast<char>('!' + i % 90);
    qub::rom::RomChunk(4, "russian", Bytes(chars.begin(), chars.end())).write(out);
    for (int s = 0; s < 5; ++s) {
        qub::data::BytesOutput sound;
        // Each sound has 17 000 16-bit frames, which is the 34 000 bytes declared just below. At
        // 44 100 Hz that is about 0.39 s, so the five sounds come to nearly two seconds.
        const int frames = 17000;
        sound.writeU8(1);
        sound.writeU24(44100);
        sound.writeU8(16);
        sound.writeU24(frames * 2);
        for (int i = 0; i < frames; ++i)
            sound.writeI16(static_cast<int>(8000 * std::sin(i * 0.05 * (s + 1)) * std::exp(-i / 4000.0)));
        qub::rom::RomChunk(6, "sound" + std::to_string(s), sound.take()).write(out);
    }
    return out.take();
}

void BM_RomFromCompressedBytes(benchmark::State& state) {
    const Bytes raw = shapedImage();
    const Bytes packed = qub::data::deflate(raw);
    // Every iteration inflates and parses the same packed bytes. DoNotOptimize keeps the result
    // from being discarded.
    for (auto _ : state) benchmark::DoNotOptimize(qub::rom::Rom::fromBytes(packed, true));
    state.counters["image_bytes"] = static_cast<double>(raw.size());
    state.counters["compressed_bytes"] = static_cast<double>(packed.size());
}
BENCHMARK(BM_RomFromCompressedBytes)->Unit(benchmark::kMillisecond);

} // namespace
