/*
 * Keeps the registered entities in three indexes: a map by id, a flat array sorted by id that also
 * notes each entity's classes, and lists by name. Entities reach systems through add and rematch,
 * which offer each one to every system whose classes it holds, while remove takes it out of all
 * systems and indexes. Queries walk the flat array and skip entities whose noted classes and
 * generation show they cannot match. Teardown drops every held entity's components to break
 * reference cycles.
 */
#include "ecs/core/Engine.hpp"

#include "ecs/core/Entity.hpp"
#include "ecs/core/System.hpp"
#include "qub/Trace.hpp"

#include <algorithm>
#include <set>

namespace ecs::core {

Engine::~Engine() {
    // Shares are taken from every place that may hold an entity, system lists and name lists
    // included, so each stays alive until its components are dropped below, after the indexes have
    // let go of it.
    std::set<EntityPtr> held;
    for (const auto& [id, entity] : entities) held.insert(entity);
    for (const auto& system : systems) held.insert(system->entities.begin(), system->entities.end());
    for (const auto& list : namedEntities) held.insert(list.second.begin(), list.second.end());
    // Each registered entity's engine count drops by one, and its holder stops pointing here.
    for (const auto& [id, entity] : entities) forget(*entity);
    entities.clear();
    _ordered.clear();
    _orderedIds.clear();
    namedEntities.clear();
    for (const auto& system : systems) system->dropMembers();
    for (const auto& entity : held) entity->dropComponents();
}

bool Engine::inEngine(const Entity& entity) const {
    if (entity._engines == 0) return false;
    // When one engine holds the entity and it is this one, the map need not be searched; otherwise
    // the map decides.
    if (entity._engines == 1 && entity._heldBy == this) return true;
    return entities.count(entity.id) != 0;
}

void Engine::forget(Entity& entity) const {
    --entity._engines;
    if (entity._heldBy == this) entity._heldBy = nullptr;
}

void Engine::registerEntity(const EntityPtr& entity) {
    // An entity already registered here is left alone; a second registration would count the
    // engine twice and repeat the name entry.
    if (inEngine(*entity)) return;
    entity->_engine = weak_from_this();
    entities.emplace(entity->id, entity);
    ++entity->_engines;
    entity->_heldBy = this;
    // Ids mostly come in rising order, so this is nearly always an append.
    if (_orderedIds.empty() || _orderedIds.back() < entity->id) {
        _orderedIds.push_back(entity->id);
        _ordered.push_back(listed(entity));
    } else {
        const auto at = std::lower_bound(_orderedIds.begin(), _orderedIds.end(), entity->id);
        const auto k = at - _orderedIds.begin();
        // The id is not above the last listed one, so lower_bound finds an element; an equal id is
        // a hole left by unlist, which is refilled and counted one hole fewer.
        if (*at == entity->id) {
            _ordered[static_cast<std::size_t>(k)] = listed(entity);
            --_holes;
        } else {
            _orderedIds.insert(at, entity->id);
            _ordered.insert(_ordered.begin() + k, listed(entity));
        }
    }
    if (entity->name) {
        auto it = namedEntities.find(*entity->name);
        if (it == namedEntities.end()) it = namedEntities.emplace(*entity->name, std::vector<EntityPtr>{}).first;
        it->second.push_back(entity);
    }
}

void Engine::addToEngine(const EntityPtr& entity) { registerEntity(entity); }

void Engine::add(const std::vector<EntityPtr>& list) {
    for (std::size_t k = 0; k < list.size(); ++k) {
        const EntityPtr entity = list[k];
        bool matched = false;
        for (std::size_t i = 0; i < systems.size(); ++i) {
            const SystemPtr system = systems[i];
            if (entity->matchSystem(*system)) {
                system->add(entity);
                matched = true;
            }
        }
        // An entity that matches no system is not registered either.
        if (matched)
            registerEntity(entity);
        else
            QUB_TRACE("ecs.core.Engine", "add", "No matching system");
    }
}

void Engine::remove(const std::vector<EntityPtr>& list) {
    for (std::size_t k = 0; k < list.size(); ++k) {
        // The list may be a system's own or a name list that this very removal shortens.
        const EntityPtr entity = list[k];
        for (std::size_t i = 0; i < systems.size(); ++i) {
            const SystemPtr system = systems[i];
            system->remove(entity);
        }
        // Only an entity this engine had registered is forgotten and unlisted; its weak engine
        // pointer stays, so a later component change registers it again.
        if (entities.erase(entity->id) != 0) {
            forget(*entity);
            unlist(*entity);
        }
        if (entity->name) {
            const auto named = namedEntities.find(*entity->name);
            if (named != namedEntities.end()) {
                auto& same = named->second;
                const auto it = std::find(same.begin(), same.end(), entity);
                if (it != same.end()) same.erase(it);
            }
        }
    }
}

void Engine::rematch(const EntityPtr& entity) {
    // Every change of a held entity's components comes here first: its listing notes its classes anew.
    if (inEngine(*entity)) _ordered[listedAt(entity->id)] = listed(entity);
    bool matched = false;
    for (std::size_t i = 0; i < systems.size(); ++i) {
        const SystemPtr system = systems[i];
        if (entity->matchSystem(*system)) {
            matched = true;
            if (!system->has(entity)) system->add(entity);
        } else if (system->has(entity)) {
            system->remove(entity);
        }
    }
    // Matching no system takes the entity out of the engine altogether.
    if (matched)
        registerEntity(entity);
    else
        remove(std::vector<EntityPtr>{entity});
}

// The classes held now and the current generation, for queries to test later.
Engine::Listed Engine::listed(const EntityPtr& entity) { return {entity, entity->classMask(), Entity::generation()}; }

std::size_t Engine::listedAt(int id) const {
    return static_cast<std::size_t>(std::lower_bound(_orderedIds.begin(), _orderedIds.end(), id) - _orderedIds.begin());
}

void Engine::unlist(const Entity& entity) {
    _ordered[listedAt(entity.id)].entity.reset();
    // Compacted once the holes are as many as the entities, so that a walk costs at most twice the entities.
    if (++_holes * 2 <= _ordered.size() + 64) return;
    // Live entries move forward with their ids, keeping the id order.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < _ordered.size(); ++k) {
        if (!_ordered[k].entity) continue;
        _orderedIds[kept] = _orderedIds[k];
        _ordered[kept++] = std::move(_ordered[k]);
    }
    _orderedIds.resize(kept);
    _ordered.resize(kept);
    _holes = 0;
}

SystemPtr Engine::addSystem(SystemPtr system) {
    // A null system, or one whose class name is already held, is returned unchanged and not added.
    if (!system || systemsMap.count(system->className())) return system;
    systems.push_back(system);
    system->engine = this;
    systemsMap.emplace(std::string(system->className()), system);
    return system;
}

void Engine::addSystems(const std::vector<SystemPtr>& list) {
    for (const auto& system : list) addSystem(system);
}

SystemPtr Engine::getSystem(std::string_view className) const {
    const auto it = systemsMap.find(className);
    return it == systemsMap.end() ? nullptr : it->second;
}

const std::vector<EntityPtr>& Engine::getByName(std::string_view name) const {
    // A static empty list lets a reference be returned for an unknown name.
    static const std::vector<EntityPtr> none;
    const auto it = namedEntities.find(name);
    return it == namedEntities.end() ? none : it->second;
}

std::vector<EntityPtr> Engine::queryEntities(const std::vector<ComponentClass>& classes) const {
    std::vector<EntityPtr> found;
    for (const Listed& l : _ordered) {
        if (!l.entity) continue;
        // A class it did not hold when last seen, and that no entity has been given since, it lacks still.
        const bool may = std::all_of(classes.begin(), classes.end(), [&](const ComponentClass& cls) {
            // For example, an entity seen without class 3 at generation 10 is skipped unread when
            // class 3 was last added at generation 8.
            return Entity::mayHold(l.mask, l.generation, cls.id);
        });
        // mayHold only rules entities out; hasComponents decides for the rest.
        if (may && l.entity->hasComponents(classes)) found.push_back(l.entity);
    }
    return found;
}

void Engine::update(double dt) {
    // The loop is indexed, so a system added during the pass does not invalidate it and runs in
    // the same pass.
    for (std::size_t i = 0; i < systems.size(); ++i) {
        const SystemPtr system = systems[i];
        if (system->enabled && system->updatable) system->update(dt);
    }
}

void Engine::render(qub::display::FrameBuffer& frameBuffer) {
    for (std::size_t i = 0; i < systems.size(); ++i) {
        const SystemPtr system = systems[i];
        if (system->enabled && system->renderable) system->render(frameBuffer);
    }
}

} // namespace ecs::core
