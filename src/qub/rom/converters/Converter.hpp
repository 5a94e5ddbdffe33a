// Base of the asset converters: `process` reads one source file and keeps what it made,
// `getChunks` hands out the ROM chunks made so far.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qub {
class Palette;
}
namespace qub::rom {
class RomChunk;
}

namespace qub::rom::converters {

class Converter {
  public:
    Converter() = default;
    virtual ~Converter() = default;
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Returns the converter itself so that `process(path, palette).getChunks()` chains.
    // `palette` is the ROM palette that picture sources are mapped to.
    virtual Converter& process(const std::string& path, const Palette& palette);
    // A chunk a converter has not made yet is a null entry.
    [[nodiscard]] virtual std::vector<std::shared_ptr<RomChunk>> getChunks();

    // The chunk name of a source path: its file part (after the last "/" or "\") without the
    // last "." and what follows it.
    [[nodiscard]] static std::string chunkName(std::string_view path);
};

} // namespace qub::rom::converters
