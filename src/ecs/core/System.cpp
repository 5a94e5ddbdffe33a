#include "ecs/core/System.hpp"

#include "ecs/core/Entity.hpp"

#include <algorithm>

namespace ecs::core {

System::System(std::vector<ComponentClass> components) : components(std::move(components)) {}

void System::add(const EntityPtr& entity) {
    if (!_keepsMembers) return;
    entities.push_back(entity);
    ++_count[entity.get()];
}

void System::remove(const EntityPtr& entity) {
    const auto counted = _count.find(entity.get());
    if (counted == _count.end()) return;
    const auto it = std::find(entities.begin(), entities.end(), entity);
    if (--counted->second == 0) _count.erase(counted);
    // Keep the entity alive until the list no longer refers to it: the caller may hold the last other share.
    const EntityPtr keep = *it;
    entities.erase(it);
}

void System::updateEntity(const EntityPtr&, double) {}

void System::prefetchAhead(std::size_t i) const noexcept {
    constexpr std::size_t ENTITY = 12, SLOTS = 6, COMPONENTS = 3;
    const std::size_t n = entities.size();
    if (i + ENTITY < n) __builtin_prefetch(entities[i + ENTITY].get());
    if (i + SLOTS < n) entities[i + SLOTS]->prefetchSlots(components);
    if (i + COMPONENTS < n) entities[i + COMPONENTS]->prefetchComponents(components);
}

void System::update(double dt) {
    for (std::size_t i = 0; i < entities.size();) {
        prefetchAhead(i);
        const EntityPtr entity = entities[i++];
        updateEntity(entity, dt);
    }
}

void System::render(qub::display::FrameBuffer&) {}

} // namespace ecs::core
