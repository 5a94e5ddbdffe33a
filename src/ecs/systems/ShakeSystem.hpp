// Shakes the playfield: for a while the frame buffer's scroll offsets jump by random amounts that die away
// with the cube of the time left. The game scene resets the offsets before it draws its text.
#pragma once

#include "ecs/core/System.hpp"

#include <memory>

namespace qub::display {
class FrameBuffer;
}

namespace ecs::systems {

class ShakeSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.ShakeSystem";

    explicit ShakeSystem(std::shared_ptr<qub::display::FrameBuffer> frameBuffer);
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    std::shared_ptr<qub::display::FrameBuffer> frameBuffer;
    double time = 0;
    double totalTime = 0;
    double amp = 0;
    bool shaking = false;

    // A new shake replaces a running one and starts afresh.
    void shake(double amp, double time);
    void update(double dt) override;
};

} // namespace ecs::systems
