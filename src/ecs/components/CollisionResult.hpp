// The collisions found for the entity in the current frame, rebuilt every frame.
#pragma once

#include "ecs/core/Component.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/core/fwd.hpp"
#include "qub/collisions/CollisionResult.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace ecs::components {
class CollisionResult;
}

namespace ecs::components {

// An entity as a collision pass saw it: held weakly, so that two entities removed while they overlap do not
// keep each other alive, with the classes it held then.
struct EntitySlot {
    std::weak_ptr<core::Entity> weak;
    core::Entity* raw = nullptr;
    std::uint64_t mask = ~std::uint64_t{0};
    std::uint64_t generation = 0;

    [[nodiscard]] static EntitySlot of(const core::EntityPtr& entity) {
        return {entity, entity.get(), entity->classMask(), core::Entity::generation()};
    }
};

// The other entity of a collision. The collision pass files each member once in a table shared by every
// list of that pass and the entries point into it: an entry holds no reference count, so making and
// dropping the many entries of a crowded frame touches none of the entities they name. It is valid while
// the list it was made for holds the slot it names.
class EntityRef {
  public:
    explicit EntityRef(const EntitySlot& slot) noexcept : _slot(&slot) {}
    // A slot that is gone at the end of the statement would leave the entry dangling from the start.
    explicit EntityRef(const EntitySlot&&) = delete;

    [[nodiscard]] core::EntityPtr lock() const { return _slot->weak.lock(); }
    [[nodiscard]] bool expired() const { return _slot->weak.expired(); }
    // The entity while something still holds it, without taking a share: for loops that only look at it.
    [[nodiscard]] core::Entity* get() const { return _slot->weak.expired() ? nullptr : _slot->raw; }
    // False only when the entity cannot hold the class now: it held none when the pass saw it and no
    // component of the class has been added to any entity since. Answered without looking at the entity.
    [[nodiscard]] bool mayHold(const core::ComponentClass& cls) const noexcept {
        return core::Entity::mayHold(_slot->mask, _slot->generation, cls.id);
    }

  private:
    // A copied list points its entries at slots of its own.
    friend class CollisionResult;

    const EntitySlot* _slot;
};

// One collision: the other entity and how far the test moved this one out of it.
struct CollisionEntry {
    EntityRef entity;
    qub::collisions::CollisionResult result;
};

using EntityTable = std::vector<EntitySlot>;

} // namespace ecs::components

namespace ecs::components {

class CollisionResult : public core::ComponentOf<CollisionResult> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.CollisionResult";

    CollisionResult() = default;
    // A copy is a list of its own, valid after the original is gone: it shares the pass's table, which
    // nothing changes while a list holds it, and takes copies of the slots of the entries added by hand.
    CollisionResult(const CollisionResult& other);
    CollisionResult& operator=(const CollisionResult& other);
    CollisionResult(CollisionResult&&) noexcept = default;
    CollisionResult& operator=(CollisionResult&&) noexcept = default;
    ~CollisionResult() override = default;

    // The classes that any entity listed held when its entry was made, and the generation then: a reader
    // looking for one class can pass over a whole list that cannot name an entity holding it. First, so
    // that a reader that passes over the list finds them in the component's first cache line.
    std::uint64_t classes = ~std::uint64_t{0};
    std::uint64_t generation = 0;
    // Valid while the component holds the table they point into: read them in place.
    std::vector<CollisionEntry> collisions;
    // The table the entries of the last pass point into.
    std::shared_ptr<const EntityTable> table;

    // False only when no entity listed can hold the class now.
    [[nodiscard]] bool mayHold(const core::ComponentClass& cls) const noexcept {
        return core::Entity::mayHold(classes, generation, cls.id);
    }

    // Appends an entry for an entity of no pass's table, such as a list made by hand.
    void add(const core::EntityPtr& entity, qub::collisions::CollisionResult result);

    // Empties the list, as a pass does before it fills it anew: the entries go, and with them the slots of
    // those added by hand and the share of the last pass's table.
    void clear() noexcept {
        collisions.clear();
        _own.reset();
        table.reset();
        classes = 0;
    }

  private:
    // A slot of this list's own, for an entry made by hand.
    const EntitySlot& keep(const EntitySlot& slot);

    // The slots of the entries added by hand, made with the first of them; a deque, so that adding one
    // moves none.
    std::unique_ptr<std::deque<EntitySlot>> _own;
};

} // namespace ecs::components
