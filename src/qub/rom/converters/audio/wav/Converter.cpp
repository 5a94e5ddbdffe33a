// Reads a WAV file whole and hands it to AudioSampleChunk::fromWav.
#include "qub/rom/converters/audio/wav/Converter.hpp"

#include "qub/formats/Files.hpp"
#include "qub/rom/AudioSampleChunk.hpp"

namespace qub::rom::converters::audio::wav {

Converter& Converter::process(const std::string& path, const Palette&) {
    const std::vector<std::uint8_t> bytes = formats::readFile(path);
    audioChunk = AudioSampleChunk::fromWav(bytes, chunkName(path));
    return *this;
}

std::vector<std::shared_ptr<RomChunk>> Converter::getChunks() { return {audioChunk}; }

} // namespace qub::rom::converters::audio::wav
