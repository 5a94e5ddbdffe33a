// Sound converter: a WAV file becomes one audio sample chunk named after the file.
#pragma once

#include "qub/rom/converters/Converter.hpp"

namespace qub::rom {
class AudioSampleChunk;
}

namespace qub::rom::converters::audio::wav {

class Converter : public converters::Converter {
  public:
    // Replaces `audioChunk`; on failure the previous chunk stays.
    Converter& process(const std::string& path, const Palette& palette) override;
    // [audioChunk], a null entry before the first file.
    [[nodiscard]] std::vector<std::shared_ptr<RomChunk>> getChunks() override;

    std::shared_ptr<AudioSampleChunk> audioChunk;
};

} // namespace qub::rom::converters::audio::wav
