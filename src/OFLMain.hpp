// The document object's own part: once the object is on the stage it creates the engine's back end there, reads
// the ROM and boots the engine with the game's configuration.
#pragma once

#include "stage/Sprite.hpp"

#include <memory>
#include <optional>
#include <string_view>

namespace qub {
class QUB;
}

class OFLMain : public stage::Sprite, public std::enable_shared_from_this<OFLMain> {
  public:
    // The engine this object booted, or null before. Not owned here: the back end holds this object, so
    // owning the engine would make a cycle; the running application keeps it.
    [[nodiscard]] qub::QUB* engine() const noexcept { return _engine; }

  protected:
    OFLMain() = default;

    // Run once the object is on the stage, since the back end listens on the stage: the back end first (frames
    // reach it from then on, and do nothing until the engine connects), then the ROM from romText (absent: the
    // compiled-in one) and the engine booted on it. Returns the engine for its owner.
    [[nodiscard]] std::unique_ptr<qub::QUB> boot(std::optional<std::string_view> romText);

  private:
    qub::QUB* _engine = nullptr;
};
