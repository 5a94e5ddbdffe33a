// The player's ore, and the one listener told of every change. A system only so that the others can find
// it through the engine; it has no per-frame work.
#pragma once

#include "ecs/core/System.hpp"

#include <functional>

namespace ecs::systems {

class EconomicsSystem : public core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.systems.EconomicsSystem";

    // A null listener is replaced by one that does nothing.
    explicit EconomicsSystem(std::function<void(int)> onChange);
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    [[nodiscard]] int ore() const noexcept { return _ore; }
    // Each tells the listener after storing the new amount, also when it did not change. Nothing is refused:
    // spending more than is held goes negative, so callers that must not overdraw look at ore() first.
    void collect(int amount);
    void spend(int amount);
    int set_ore(int value);

    std::function<void(int)> onChange;

  private:
    int _ore = 0;
};

} // namespace ecs::systems
