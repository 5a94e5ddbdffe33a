// The program's document object: it joins a container on the stage and then runs its own part, which boots the
// engine.
#pragma once

#include "OFLMain.hpp"

#include <memory>
#include <optional>
#include <string_view>

namespace stage {
class DisplayObjectContainer;
}

class DocumentClass : public OFLMain {
  public:
    struct Created {
        std::shared_ptr<DocumentClass> document;
        std::unique_ptr<qub::QUB> engine;
    };

    // Adds the new object to the container (which must be on the stage) before the engine boots, then
    // dispatches "addedToStage" on it. romText: the ROM's text, absent for the compiled-in one.
    [[nodiscard]] static Created create(const std::shared_ptr<stage::DisplayObjectContainer>& container,
                                        std::optional<std::string_view> romText = std::nullopt);

  private:
    struct Token {};

  public:
    explicit DocumentClass(Token) {}
};
