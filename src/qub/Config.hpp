// What the engine is booted with. Read once by the engine's constructor, which keeps its own copy.
#pragma once

#include "qub/ClassRef.hpp"
#include "qub/Resolution.hpp"

#include <memory>
#include <vector>

namespace qub {

namespace rom {
class Rom;
}

struct Config {
    Resolution resolution;
    // Enabled in list order; empty means no features.
    std::vector<FeatureClass> features;
    // Required: its palette becomes the frame buffer's.
    std::shared_ptr<rom::Rom> rom;
    // Required: the scene shown after the splash.
    SceneClass mainScene;
};

} // namespace qub
