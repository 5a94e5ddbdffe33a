// The do-nothing base converter and the chunk naming rule shared by every converter.
#include "qub/rom/converters/Converter.hpp"

#include "qub/rom/RomChunk.hpp"

namespace qub::rom::converters {

Converter& Converter::process(const std::string&, const Palette&) { return *this; }

std::vector<std::shared_ptr<RomChunk>> Converter::getChunks() { return {}; }

std::string Converter::chunkName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    if (dot != std::string_view::npos) file = file.substr(0, dot);
    return std::string(file);
}

} // namespace qub::rom::converters
