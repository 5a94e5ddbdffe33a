// Boots an engine on the in-memory platform with a ROM of given colours, for tests that need a whole
// engine (factories, the built-in font, the splash) rather than its parts.
#pragma once

#include "qub/Config.hpp"
#include "qub/QUB.hpp"
#include "qub/platforms/memory/MemoryPlatform.hpp"
#include "support/PlainScene.hpp"
#include "support/TestRom.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace qubtest {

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
