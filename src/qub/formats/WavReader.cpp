// A small RIFF walker: only "fmt " and "data" matter, every other chunk is skipped, and the
// declared chunk sizes are checked against what remains before anything is taken.
#include "qub/formats/WavReader.hpp"

#include "qub/Error.hpp"
#include "qub/data/BytesInput.hpp"

#include <string>

namespace qub::formats {

namespace {

// The first two bytes of an extensible file's sub-format GUID are the plain format tag.
constexpr int FORMAT_EXTENSIBLE = 0xFFFE;

void skipChunk(data::BytesInput& in, std::uint32_t size) {
    in.skip(size);
    // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
    if ((size & 1) != 0 && !in.atEnd()) in.skip(1);
}

// Bytes one sample occupies. A depth of whole bytes is its own size unless the block alignment
// puts each sample in a wider container (24 bits in 4 bytes). Any other depth (12, 20 bits) sits
// left-justified in a container that only the block alignment tells, so that is taken as it
// stands; an alignment too small for the depth would make every frame count and offset wrong.
int containerSize(int channels, int blockAlign, int bits) {
    if (channels <= 0) throw Error("Invalid WAV file: no channels");
    if (bits <= 0) throw Error("Invalid WAV file: 0 bits per sample");
    const int perChannel = blockAlign / channels;
    if (static_cast<std::int64_t>(perChannel) * 8 < bits)
        throw Error("Invalid WAV file: block alignment " + std::to_string(blockAlign) + " cannot hold " +
                    std::to_string(channels) + " samples of " + std::to_string(bits) + " bits");
    if (bits % 8 == 0) return blockAlign % channels == 0 ? perChannel : bits / 8;
    if (blockAlign % channels != 0)
        throw Error("Invalid WAV file: block alignment " + std::to_string(blockAlign) + " does not split over " +
                    std::to_string(channels) + " channels");
    return perChannel;
}

} // namespace

WavData WavReader::read(std::span<const std::uint8_t> bytes) {
    data::BytesInput in(bytes);
    if (in.remaining() < 12 || in.readString(4) != "RIFF") throw Error("RIFF header expected");
    in.skip(4); // the RIFF size: often wrong in the wild, and not needed
    if (in.readString(4) != "WAVE") throw Error("WAVE signature not found");

    WavData wav;
    bool haveFormat = false;
    while (true) {
        if (in.remaining() < 8) {
            if (!haveFormat) throw Error("expected fmt subchunk");
            throw Error("expected data subchunk");
        }
        const std::string id = in.readString(4);
        const std::uint32_t size = in.readU32();
        if (id == "fmt ") {
            if (size < 16) throw Error("expected fmt subchunk");
            in.require(size);
            const std::size_t end = in.position() + size;
            int tag = in.readU16();
            wav.channels = in.readU16();
            wav.samplingRate = in.readU32();
            in.skip(4); // byte rate
            const int blockAlign = in.readU16();
            wav.bitsPerSample = in.readU16();
            if (tag == FORMAT_EXTENSIBLE) {
                if (size < 40) throw Error("only PCM (uncompressed) WAV files are supported");
                in.skip(8); // extension size, valid bits, channel mask
                tag = in.readU16();
            }
            if (tag != WavData::FORMAT_PCM && tag != WavData::FORMAT_FLOAT)
                throw Error("only PCM (uncompressed) WAV files are supported");
            wav.format = tag;
            wav.bytesPerSample = containerSize(wav.channels, blockAlign, wav.bitsPerSample);
            in.seek(static_cast<std::int64_t>(end));
            if ((size & 1) != 0 && !in.atEnd()) in.skip(1);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) throw Error("expected fmt subchunk");
            wav.data = in.readSpan(size);
            return wav;
        } else {
            skipChunk(in, size);
        }
    }
}

} // namespace qub::formats
