// The first scene the engine shows: palette stripes rotating in a band at the top and bottom, the
// engine's logo in the brightest colour, and after one second the hand-over to the main scene.
#pragma once

#include "qub/Scene.hpp"

#include <memory>
#include <string_view>

namespace qub::graphics {
class Graphics;
}
namespace qub::timeline {
class Timeline;
}

namespace qub::extra {

class Splash : public Scene {
  public:
    static constexpr std::string_view CLASS_NAME = "qub.extra.Splash";

    explicit Splash(QUB& qub);
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    std::shared_ptr<graphics::Graphics> paletteTest;
    std::shared_ptr<graphics::Graphics> logo;

  private:
    std::shared_ptr<timeline::Timeline> _timeline;
};

} // namespace qub::extra
