/*
 * Decodes the chunk's UTF-8 payload to UTF-16 and builds a Font from it, the chunk's name and the
 * tile set.
 */
#include "qub/rom/FontChunk.hpp"

#include "qub/Utf.hpp"
#include "qub/text/Font.hpp"

#include <string_view>

namespace qub::rom {

std::shared_ptr<text::Font> FontChunk::getFont(std::shared_ptr<tiles::Tileset> tileset) const {
    const std::string_view utf8(reinterpret_cast<const char*>(data->data()), data->size());
    return std::make_shared<text::Font>(name, std::move(tileset), toUtf16(utf8));
}

} // namespace qub::rom
