#include "ecs/systems/AudioSystem.hpp"

#include "ecs/components/Audio.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "qub/audio/IAudioMixer.hpp"
#include "qub/rom/Rom.hpp"

namespace ecs::systems {

AudioSystem::AudioSystem(std::shared_ptr<qub::audio::IAudioMixer> mixer, std::shared_ptr<qub::rom::Rom> rom)
    : System({core::classOf<components::Audio>()}), mixer(std::move(mixer)), rom(std::move(rom)) {}

void AudioSystem::updateEntity(const core::EntityPtr& entity, double) {
    const auto& id = entity->ptr<components::Audio>()->id;
    if (rom && mixer) {
        const auto found = rom->audioBuffers.find(id);
        if (found != rom->audioBuffers.end() && found->second) mixer->play(found->second);
    }
    // Removing it shortens the list under the walk: the next sound entity waits for the next frame.
    if (engine) engine->remove(entity);
}

} // namespace ecs::systems
