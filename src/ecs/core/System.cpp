#include "ecs/core/System.hpp"

#include "ecs/core/Entity.hpp"

#include <algorithm>

namespace ecs::core {

System::System(std::vector<ComponentClass> components) : components(std::move(components)) {}

System::~System() { dropMembers(); }

void System::dropMembers() noexcept {
    for (const EntityPtr& entity : entities) entity->left(*this, true);
    entities.clear();
}

void System::add(const EntityPtr& entity) {
    if (!_keepsMembers) return;
    entities.push_back(entity);
    entity->joined(*this);
}

bool System::has(const EntityPtr& entity) const { return entity->occurrencesIn(*this) != 0; }

std::size_t System::positionOf(const Entity& entity, std::size_t occurrences) const {
    const std::size_t n = entities.size();
    if (n == 0) return 0;
    const auto is = [&](std::size_t i) { return entities[i].get() == &entity; };
    // Held more than once: the first occurrence is the one to find, so from the front.
    if (occurrences > 1) {
        std::size_t i = 0;
        while (i < n && !is(i)) ++i;
        return i;
    }
    // Outward from where the last member left, a step to each side in turn: [lo, hi) has been looked at.
    std::size_t lo = std::min(_lastRemoved, n - 1) + 1, hi = lo;
    while (lo > 0 || hi < n) {
        if (lo > 0 && is(--lo)) return lo;
        if (hi < n && is(hi)) return hi;
        if (hi < n) ++hi;
    }
    return n;
}

void System::remove(const EntityPtr& entity) {
    const std::size_t occurrences = entity->occurrencesIn(*this);
    if (occurrences == 0) return;
    const std::size_t at = positionOf(*entity, occurrences);
    entity->left(*this, false);
    if (at == entities.size()) return;
    _lastRemoved = at;
    // Keep the entity alive until the list no longer refers to it: the caller may hold the last other share.
    const EntityPtr keep = entities[at];
    entities.erase(entities.begin() + static_cast<std::ptrdiff_t>(at));
}

void System::updateEntity(const EntityPtr&, double) {}

void System::prefetchAhead(std::size_t i, const std::vector<ComponentClass>& reads) const noexcept {
    // Each step far enough behind the one before for its fetch to have arrived, even when a visit is short.
    constexpr std::size_t ENTITY = 32, SLOTS = 16, COMPONENTS = 8;
    const std::size_t n = entities.size();
    if (i + ENTITY < n) entities[i + ENTITY]->prefetchSelf();
    if (i + SLOTS < n) entities[i + SLOTS]->prefetchSlots(reads);
    if (i + COMPONENTS < n) entities[i + COMPONENTS]->prefetchComponents(reads);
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
