// The engine's built-in 8 x 8 font "kernal" as a feature: enabling it builds the font in the palette's
// brightest colour and makes it the engine's default font.
#pragma once

#include "qub/features/Feature.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace qub::text {
class Font;
}

namespace qub::features::fonts {

class KernalFont : public Feature {
  public:
    static constexpr std::string_view CLASS_NAME = "qub.features.fonts.KernalFont";
    // The 96 characters in glyph order: U+0020..U+007F with six positions showing other symbols.
    static const std::u16string CHARACTERS;

    KernalFont() = default;
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    // Recolours the built-in sheet in place (so a second enable keeps the first run's colour).
    void enable(QUB& qub) override;

    std::shared_ptr<text::Font> font;
};

} // namespace qub::features::fonts
