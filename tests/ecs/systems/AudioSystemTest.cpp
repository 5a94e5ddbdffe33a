// The sound system plays each requested sound once and removes the entity that asked; of several waiting in
// one frame every other one waits for the next frame.
#include "ecs/systems/AudioSystem.hpp"

#include "ecs/components/Audio.hpp"
#include "ecs/components/Spatial.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "support/ShippedRom.hpp"

#include <gtest/gtest.h>

using ecs::components::Audio;
using ecs::core::Engine;
using ecs::core::Entity;

TEST(AudioSystem, PlaysEachRequestOnceAndRemovesItsEntity) {
    auto booted = qubtest::bootShipped();
    auto& qub = *booted.qub;
    const auto engine = std::make_shared<Engine>();
    const auto mixer = qub.platform->createAudioMixer();
    engine->addSystem(std::make_shared<ecs::systems::AudioSystem>(mixer, qub.rom));
    std::vector<std::shared_ptr<Entity>> requests;
    for (const char* id : {"coin", "explosion", "coin", "no such sound"}) {
        auto e = std::make_shared<Entity>();
        e->emplace<Audio>(id);
        e->emplace<ecs::components::Spatial>();
        requests.push_back(e);
    }
    engine->add(requests);
    engine->update(1.0 / 60);
    EXPECT_EQ(booted.sounds(), (std::vector<std::string>{"coin", "coin"}));
    EXPECT_FALSE(engine->inEngine(*requests[0]));
    EXPECT_TRUE(engine->inEngine(*requests[1]));
    EXPECT_FALSE(engine->inEngine(*requests[2]));
    engine->update(1.0 / 60);
    // An unknown name plays nothing, and its entity is removed all the same.
    EXPECT_EQ(booted.sounds(), (std::vector<std::string>{"coin", "coin", "explosion"}));
    engine->update(1.0 / 60);
    EXPECT_EQ(booted.sounds().size(), 3u);
    EXPECT_TRUE(engine->entities.empty());
    EXPECT_EQ(requests[3]->componentCount(), 2u);
}
