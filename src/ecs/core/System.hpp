// The behaviour behind the components: a system names the component classes it needs, keeps the entities
// that carry all of them, and updates and draws them once a frame when the engine runs it.
#pragma once

#include "ecs/core/Component.hpp"
#include "ecs/core/fwd.hpp"

#include <cstddef>
#include <deque>
#include <string_view>
#include <vector>

namespace qub::display {
class FrameBuffer;
}

namespace ecs::core {

class System {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.core.System";

    explicit System(std::vector<ComponentClass> components);
    // The members forget that they belonged here.
    virtual ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // Systems are kept by their class: every system class declares its CLASS_NAME and returns it here.
    [[nodiscard]] virtual std::string_view className() const { return CLASS_NAME; }

    // What an entity must hold to belong here; an empty list takes every entity.
    const std::vector<ComponentClass> components;
    // The members in the order they joined; an entity offered twice is here twice. Changed only through add
    // and remove, which keep the membership count, held by the entity, that has() reads. A deque, so that
    // taking a member out moves only the members on its shorter side: the oldest, the likeliest to leave, sit
    // near the front.
    std::deque<EntityPtr> entities;
    bool updatable = true;
    bool renderable = true;
    bool enabled = true;
    // Set by the engine that accepted the system; the engine owns its systems and outlives them in use.
    Engine* engine = nullptr;

    // Appends, without looking for the entity first.
    virtual void add(const EntityPtr& entity);
    // Takes out the first occurrence only; an entity that is not here changes nothing.
    virtual void remove(const EntityPtr& entity);
    virtual void updateEntity(const EntityPtr& entity, double dt);
    // Calls updateEntity for each member, walking the live list by position: an entity that joins during
    // the pass is reached in it, and when a visited entity leaves, the one behind it moves into its place and
    // waits for the next pass. The game's timing relies on exactly this.
    virtual void update(double dt);
    virtual void render(qub::display::FrameBuffer& frameBuffer);

    [[nodiscard]] bool has(const EntityPtr& entity) const;

    // For walks over the members: asks the processor for what the members some places on will need, in
    // steps (the entity, then its slots of the classes, then those components), so that a walk over members
    // spread through memory waits less for each one. The classes are the system's own unless the walk reads
    // others. Only a hint: it changes nothing.
    void prefetchAhead(std::size_t i) const noexcept { prefetchAhead(i, components); }
    void prefetchAhead(std::size_t i, const std::vector<ComponentClass>& reads) const noexcept;

    // For walks whose visits take no member out of this system (drawing, or an update that changes only
    // fields of the member's components): visits each member in list order, fetching ahead what the classes
    // read need, without taking a share of the member, which would write to its reference count. A member
    // that joins during the walk is reached, as in update.
    template <class Visit> void forEachMember(const std::vector<ComponentClass>& reads, Visit&& visit) const {
        for (std::size_t i = 0; i < entities.size(); ++i) {
            prefetchAhead(i, reads);
            visit(*entities[i]);
        }
    }
    template <class Visit> void forEachMember(Visit&& visit) const { forEachMember(components, visit); }

  protected:
    // For systems that are looked up rather than run per entity: every entity still matches them, but they
    // keep no member list, so that entities coming and going cost them nothing.
    void keepNoMembers() noexcept { _keepsMembers = false; }

  private:
    friend class Engine;

    // Where the entity's first occurrence is. Members mostly leave in the order they came, each from about
    // where the last one left, so a member held once is looked for outward from there.
    [[nodiscard]] std::size_t positionOf(const Entity& entity, std::size_t occurrences) const;
    // Empties the list, the members forgetting they belonged here.
    void dropMembers() noexcept;

    bool _keepsMembers = true;
    std::size_t _lastRemoved = 0;
};

} // namespace ecs::core
