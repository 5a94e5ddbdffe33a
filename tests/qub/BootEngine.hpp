// Boots an engine on the in-memory platform with a ROM of given colours, for tests that need a whole
// engine (factories, the built-in font, the splash) rather than its parts.
#pragma once

#include "qub/Config.hpp"
#include "qub/QUB.hpp"
#include "qub/Scene.hpp"
#include "qub/platforms/memory/MemoryPlatform.hpp"
#include "qub/rom/Rom.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace qubtest {

// The main scene of booted test engines: draws nothing of its own.
class PlainScene : public qub::Scene {
  public:
    static constexpr std::string_view CLASS_NAME = "test.PlainScene";
    explicit PlainScene(qub::QUB& qub) : qub::Scene(qub) {}
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
};

inline std::shared_ptr<qub::rom::Rom> romOfColors(const std::vector<std::uint32_t>& colors) {
    return std::make_shared<qub::rom::Rom>(
        qub::Palette(colors), qub::rom::Rom::AudioDataMap{}, qub::rom::Rom::TilesetMap{}, qub::rom::Rom::TilemapMap{},
        qub::rom::Rom::SpriteMap{}, qub::rom::Rom::FontMap{}, qub::rom::Rom::DataMap{});
}

// Black, then 16 colours of rising brightness: the shape of the shipped palette.
inline std::vector<std::uint32_t> seventeenColors() {
    std::vector<std::uint32_t> colors{0x000000};
    for (std::uint32_t i = 1; i <= 16; ++i) colors.push_back(i * 0x0F0F0F);
    return colors;
}

struct BootedEngine {
    std::shared_ptr<qub::platforms::memory::MemoryPlatform> platform;
    std::unique_ptr<qub::QUB> qub;
};

inline BootedEngine bootEngine(int width, int height, const std::vector<std::uint32_t>& colors,
                               std::vector<qub::FeatureClass> features = {}) {
    qub::Config config;
    config.resolution = qub::Resolution::PIXELS(width, height);
    config.rom = romOfColors(colors);
    config.mainScene = qub::sceneClass<PlainScene>();
    config.features = std::move(features);
    BootedEngine booted;
    booted.platform = std::make_shared<qub::platforms::memory::MemoryPlatform>();
    booted.qub = qub::QUB::boot(booted.platform, std::move(config));
    return booted;
}

} // namespace qubtest
