// Plays one-shot sounds: an entity registered with an Audio component has its sound played once and is
// then removed from the engine, whole.
#pragma once

#include "ecs/core/System.hpp"

#include <memory>

namespace qub::audio {
class IAudioMixer;
}
namespace qub::rom {
class Rom;
}

namespace ecs::systems {

class AudioSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.AudioSystem";

    AudioSystem(std::shared_ptr<qub::audio::IAudioMixer> mixer, std::shared_ptr<qub::rom::Rom> rom);
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    std::shared_ptr<qub::audio::IAudioMixer> mixer;
    std::shared_ptr<qub::rom::Rom> rom;

    // A name the ROM lacks plays nothing; the entity is removed all the same.
    void updateEntity(const core::EntityPtr& entity, double dt) override;
};

} // namespace ecs::systems
