#include "ecs/systems/EconomicsSystem.hpp"

namespace ecs::systems {

EconomicsSystem::EconomicsSystem(std::function<void(int)> onChange)
    : System({}), onChange(onChange ? std::move(onChange) : [](int) {}) {
    keepNoMembers();
}

// Ore counts stay far from the int limits in play; the sums wrap like the rest of the game's integers
// would, but in unsigned arithmetic so that no overflow is undefined.
static int addWrapping(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }

void EconomicsSystem::collect(int amount) { set_ore(addWrapping(_ore, amount)); }

void EconomicsSystem::spend(int amount) { set_ore(addWrapping(_ore, -static_cast<unsigned>(amount))); }

int EconomicsSystem::set_ore(int value) {
    _ore = value;
    // A copy, so that a listener that replaces onChange cannot free the function that is running.
    const auto listener = onChange;
    listener(_ore);
    return _ore;
}

} // namespace ecs::systems
