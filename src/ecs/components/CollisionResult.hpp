// The collisions found for the entity in the current frame, rebuilt every frame.
#pragma once

#include "ecs/core/Component.hpp"

#include "ecs/core/fwd.hpp"
#include "qub/collisions/CollisionResult.hpp"

#include <memory>
#include <vector>

namespace ecs::components {

// The other entity of a collision, held weakly, so that two entities removed while they overlap do not keep
// each other alive. The collision pass files each member once in a table shared by every list of that pass
// and the entries point into it: an entry then costs no reference count of its own, and making and dropping
// the many entries of a crowded frame touches none of the entities they name. An entry made from an entity
// keeps its own weak reference instead.
// One entity of a collision pass's table.
struct EntitySlot {
    std::weak_ptr<core::Entity> weak;
    core::Entity* raw = nullptr;
};

class EntityRef {
  public:
    using Slot = EntitySlot;

    EntityRef() = default;
    // Into a table that outlives the entry (the list's component keeps it).
    explicit EntityRef(const Slot& shared) noexcept : _slot(&shared) {}
    // NOLINTNEXTLINE(google-explicit-constructor): entries are written as {entity, result}.
    EntityRef(const core::EntityPtr& entity)
        : _own(std::make_shared<const Slot>(Slot{entity, entity.get()})), _slot(_own.get()) {}

    [[nodiscard]] core::EntityPtr lock() const { return slot().weak.lock(); }
    [[nodiscard]] bool expired() const { return slot().weak.expired(); }
    // The entity while something still holds it, without taking a share: for loops that only look at it.
    [[nodiscard]] core::Entity* get() const {
        const Slot& s = slot();
        return s.weak.expired() ? nullptr : s.raw;
    }

  private:
    [[nodiscard]] const Slot& slot() const noexcept { return _slot ? *_slot : NONE; }

    static inline const Slot NONE{};
    std::shared_ptr<const Slot> _own;
    const Slot* _slot = nullptr;
};

// One collision: the other entity and how far the test moved this one out of it.
struct CollisionEntry {
    EntityRef entity;
    qub::collisions::CollisionResult result;
};

} // namespace ecs::components

namespace ecs::components {

class CollisionResult : public core::ComponentOf<CollisionResult> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.CollisionResult";

    CollisionResult() = default;

    std::vector<CollisionEntry> collisions;
    // The table the entries of the last pass point into.
    std::shared_ptr<const std::vector<EntityRef::Slot>> table;
};

} // namespace ecs::components
