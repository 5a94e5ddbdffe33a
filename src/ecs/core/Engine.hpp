// The world of the game: entities by id and by name, systems in a fixed order and by class. It offers each
// entity to the systems whose components it holds, keeps that true while components change, and runs the
// systems' update and render passes. Nothing is deferred: every change takes effect within the call, also
// in the middle of a pass.
#pragma once

#include "ecs/core/Component.hpp"
#include "ecs/core/fwd.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qub::display {
class FrameBuffer;
}

namespace ecs::core {

class Engine : public std::enable_shared_from_this<Engine> {
  public:
    // Entities point back at their engine weakly: make the engine with std::make_shared.
    Engine() = default;
    // Drops the components of every entity still held, which breaks the cycles that components may form
    // (a script trigger's function holding the meteor that carries the trigger), so nothing outlives the world.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    std::map<int, EntityPtr> entities;
    // A list, once made for a name, stays for the engine's life, also when it becomes empty.
    std::map<std::string, std::vector<EntityPtr>, std::less<>> namedEntities;
    std::vector<SystemPtr> systems;
    std::map<std::string, SystemPtr, std::less<>> systemsMap;

    // Offers each entity to every matching system and registers it; one that matches none is only traced.
    void add(const std::vector<EntityPtr>& list);
    void add(const EntityPtr& entity) { add(std::vector<EntityPtr>{entity}); }
    // Registers without offering to any system.
    void addToEngine(const EntityPtr& entity);
    // Out of every system and both indexes; the entity keeps its components and its engine.
    void remove(const std::vector<EntityPtr>& list);
    void remove(const EntityPtr& entity) { remove(std::vector<EntityPtr>{entity}); }
    // Brings memberships and registration in line with the entity's components.
    void rematch(const EntityPtr& entity);

    // Accepts the system unless one of its class is held already; returns the argument either way.
    SystemPtr addSystem(SystemPtr system);
    template <class T> std::shared_ptr<T> addSystem(std::shared_ptr<T> system) {
        addSystem(SystemPtr(system));
        return system;
    }
    void addSystems(const std::vector<SystemPtr>& list);

    [[nodiscard]] SystemPtr getSystem(std::string_view className) const;
    template <class T> [[nodiscard]] std::shared_ptr<T> getSystem() const {
        // The class name is exact, so the system found is of class T.
        return std::static_pointer_cast<T>(getSystem(T::CLASS_NAME));
    }

    // The engine's own list (it shows later changes), or an empty one when no entity ever bore the name.
    [[nodiscard]] const std::vector<EntityPtr>& getByName(std::string_view name) const;
    [[nodiscard]] bool inEngine(const Entity& entity) const;
    // Every registered entity holding all the classes, in id order.
    [[nodiscard]] std::vector<EntityPtr> queryEntities(const std::vector<ComponentClass>& classes) const;

    void update(double dt);
    void render(qub::display::FrameBuffer& frameBuffer);

  private:
    void registerEntity(const EntityPtr& entity);
    // Undoes what registerEntity noted in the entity.
    void forget(Entity& entity) const;
    void unlist(const Entity& entity);

    // The registered entities in id order as a flat array, for queries that walk them all: ids of entities
    // removed since the last compaction stay, with an empty pointer, so that the ids stay sorted. Each comes
    // with the classes it held when this engine last saw it change, and the generation then, so that a query
    // passes over most entities without reading them (see Entity::addedSince).
    struct Listed {
        EntityPtr entity;
        std::uint64_t mask = 0;
        std::uint64_t generation = 0;
    };
    [[nodiscard]] static Listed listed(const EntityPtr& entity);
    [[nodiscard]] std::size_t listedAt(int id) const;
    std::vector<int> _orderedIds;
    std::vector<Listed> _ordered;
    std::size_t _holes = 0;
};

} // namespace ecs::core
