// The game's own ROM image, decoded from the text compiled into the program, and an engine booted on it
// on the in-memory platform, for tests of the game's systems and scenes.
#pragma once

#include "orvane/RomHex.hpp"
#include "qub/Config.hpp"
#include "qub/QUB.hpp"
#include "qub/platforms/memory/MemoryPlatform.hpp"
#include "qub/rom/Rom.hpp"
#include "support/PlainScene.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qubtest {

inline std::vector<std::uint8_t> shippedRomBytes() {
    std::string hex;
    for (std::size_t i = 0; i < orvane::ROM_HEX_PIECES; ++i) hex += orvane::ROM_HEX[i];
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    std::vector<std::uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(digit(hex[i]) << 4 | digit(hex[i + 1])));
    return bytes;
}

inline std::shared_ptr<qub::rom::Rom> shippedRom() { return qub::rom::Rom::fromBytes(shippedRomBytes(), true); }

struct ShippedEngine {
    std::shared_ptr<qub::platforms::memory::MemoryPlatform> platform;
    std::unique_ptr<qub::QUB> qub;
};

// A 256 x 320 engine on the shipped ROM whose main scene draws nothing; the game's scenes are set on it by
// the tests. Each call decodes a fresh ROM, so the engines' sound buffers do not mix.
inline ShippedEngine bootShipped(std::vector<qub::FeatureClass> features = {}) {
    qub::Config config;
    config.resolution = qub::Resolution::PIXELS(256, 320);
    config.rom = shippedRom();
    config.mainScene = qub::sceneClass<PlainScene>();
    config.features = std::move(features);
    ShippedEngine booted;
    booted.platform = std::make_shared<qub::platforms::memory::MemoryPlatform>();
    booted.qub = qub::QUB::boot(booted.platform, std::move(config));
    return booted;
}

} // namespace qubtest
