#include "ecs/components/CollisionResult.hpp"

#include "qub/Error.hpp"

#include <unordered_map>

namespace ecs::components {

CollisionResult::CollisionResult(const CollisionResult& other)
    : ComponentOf(other), classes(other.classes), generation(other.generation), collisions(other.collisions),
      table(other.table) {
    if (!other._own) return;
    // The entries may have been reordered or dropped since they were added, so each is matched to its slot by
    // address; a slot that several entries name is copied once, and one that no entry names is left behind.
    std::unordered_map<const EntitySlot*, const EntitySlot*> copies;
    copies.reserve(other._own->size());
    for (const EntitySlot& slot : *other._own) copies.emplace(&slot, nullptr);
    for (CollisionEntry& entry : collisions) {
        const auto found = copies.find(entry.entity._slot);
        if (found == copies.end()) continue;
        if (found->second == nullptr) found->second = &keep(*found->first);
        entry.entity._slot = found->second;
    }
}

CollisionResult& CollisionResult::operator=(const CollisionResult& other) {
    // Copied whole before anything of this list goes, which also makes assigning a list to itself safe.
    return *this = CollisionResult(other);
}

void CollisionResult::add(const core::EntityPtr& entity, qub::collisions::CollisionResult result) {
    if (!entity) throw qub::Error("A collision needs the entity it was with");
    collisions.push_back({EntityRef(keep(EntitySlot::of(entity))), result});
    classes = ~std::uint64_t{0};
}

const EntitySlot& CollisionResult::keep(const EntitySlot& slot) {
    if (!_own) _own = std::make_unique<std::deque<EntitySlot>>();
    return _own->emplace_back(slot);
}

} // namespace ecs::components
