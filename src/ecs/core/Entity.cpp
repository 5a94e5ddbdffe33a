#include "ecs/core/Entity.hpp"

#include "ecs/core/Engine.hpp"
#include "ecs/core/System.hpp"

#include <utility>

namespace ecs::core {

Entity::Entity(std::optional<std::string> name) : name(std::move(name)), id(nextID++) {}

std::shared_ptr<Component> Entity::add(std::shared_ptr<Component> component) {
    if (!component) return component;
    const ClassId id = component->componentClass().id;
    if (id >= _slots.size()) _slots.resize(id + 1);
    // The old component is released only after the slot holds the new one, so its destructor sees a
    // consistent entity.
    std::shared_ptr<Component> old = std::exchange(_slots[id], component);
    mark(id, true);
    rematch();
    return component;
}

void Entity::remove(const Component& component) {
    const ClassId id = component.componentClass().id;
    if (id >= _slots.size() || !_slots[id]) return;
    // Held until the re-match is over: the caller's argument may be the only other reference.
    std::shared_ptr<Component> old = std::move(_slots[id]);
    mark(id, false);
    rematch();
}

std::shared_ptr<Component> Entity::get(std::string_view className) const {
    const auto id = componentIdOf(className);
    return id ? get(ComponentClass{className, *id}) : nullptr;
}

bool Entity::hasComponents(const std::vector<ComponentClass>& classes) const {
    for (const ComponentClass& cls : classes)
        if (!has(cls)) return false;
    return true;
}

bool Entity::matchSystem(const System& system) const { return hasComponents(system.components); }

std::vector<std::string_view> Entity::componentNames() const {
    std::vector<std::string_view> names;
    for (ClassId id = 0; id < _slots.size(); ++id)
        if (_slots[id]) names.push_back(componentNameOf(id));
    return names;
}

std::size_t Entity::componentCount() const {
    std::size_t n = 0;
    for (const auto& slot : _slots) n += slot != nullptr;
    return n;
}

EntityPtr Entity::of(const std::vector<std::shared_ptr<Component>>& components) {
    auto entity = std::make_shared<Entity>();
    for (const auto& c : components) entity->add(c);
    return entity;
}

void Entity::joined(const System& system) {
    for (Membership& m : _memberships)
        if (m.system == &system) {
            ++m.count;
            return;
        }
    // Most entities belong to a handful of systems: room for them at once rather than growth step by step.
    if (_memberships.empty()) _memberships.reserve(8);
    _memberships.push_back({&system, 1});
}

void Entity::left(const System& system, bool all) noexcept {
    for (Membership& m : _memberships)
        if (m.system == &system) {
            if (all || --m.count == 0) {
                m = _memberships.back();
                _memberships.pop_back();
            }
            return;
        }
}

void Entity::rematch() {
    if (const auto engine = _engine.lock()) engine->rematch(shared_from_this());
}

} // namespace ecs::core
