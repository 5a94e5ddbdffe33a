// A game object: an id, an optional name and at most one component of each class. While an engine holds
// the entity, every change of its components re-matches it against that engine's systems at once.
#pragma once

#include "ecs/core/Component.hpp"
#include "ecs/core/fwd.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ecs::core {

class Entity : public std::enable_shared_from_this<Entity> {
    // First of the fields, so that they share a cache line with the reference count before the entity as
    // often as they can: every walk over entities reads them to reach the components.
    // Indexed by the interned class id.
    std::vector<std::shared_ptr<Component>> _slots;
    // Which of the first classes are held, kept with _slots: has() then reads the entity alone, not its
    // slot array, which matters to the loops that test many other entities for a class.
    std::uint64_t _mask = 0;

  public:
    static constexpr std::string_view CLASS_NAME = "ecs.core.Entity";

    // Ids come from one counter for the whole run, starting at 1; they are never reused.
    static inline int nextID = 1;

    // Entities are shared objects: make them with std::make_shared (a component change needs shared_from_this).
    explicit Entity(std::optional<std::string> name = std::nullopt);
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    [[nodiscard]] virtual std::string_view className() const { return CLASS_NAME; }

    std::optional<std::string> name;
    const int id;

    // Stores the component under its own class, replacing one of that class; a held entity is re-matched
    // even when the replaced component was of the same class.
    std::shared_ptr<Component> add(std::shared_ptr<Component> component);
    template <class T> std::shared_ptr<T> add(std::shared_ptr<T> component) {
        add(std::shared_ptr<Component>(component));
        return component;
    }
    // Makes a component of kind T from the arguments and adds it.
    template <class T, class... Args> std::shared_ptr<T> emplace(Args&&... args) {
        return add(std::make_shared<T>(std::forward<Args>(args)...));
    }

    // Removes whatever is held under the class of the given object (not necessarily that object). Nothing
    // held there: nothing happens, not even a re-match.
    void remove(const Component& component);
    void remove(const std::shared_ptr<Component>& component) {
        if (component) remove(*component);
    }

    [[nodiscard]] std::shared_ptr<Component> get(const ComponentClass& cls) const {
        return cls.id < _slots.size() ? _slots[cls.id] : nullptr;
    }
    template <class T> [[nodiscard]] std::shared_ptr<T> get() const {
        return std::static_pointer_cast<T>(get(classOf<T>()));
    }
    // The component without taking a share of it: for hot loops that only read or write its fields.
    template <class T> [[nodiscard]] T* ptr() const {
        const ClassId id = classOf<T>().id;
        return id < _slots.size() ? static_cast<T*>(_slots[id].get()) : nullptr;
    }
    // Hints for loops over many entities, which read each one's components a little later: ask the processor
    // for the entity's reference count and the fields that lead to its components, then for the slots of
    // the classes, then for the components held in them. They change nothing.
    void prefetchSelf() const noexcept {
        __builtin_prefetch(this);
        __builtin_prefetch(&_mask);
    }
    void prefetchSlots(const std::vector<ComponentClass>& classes) const noexcept {
        for (const ComponentClass& cls : classes)
            if (cls.id < _slots.size()) __builtin_prefetch(&_slots[cls.id]);
    }
    void prefetchComponents(const std::vector<ComponentClass>& classes) const noexcept {
        for (const ComponentClass& cls : classes)
            if (cls.id < _slots.size()) __builtin_prefetch(_slots[cls.id].get());
    }

    // By full class name, for diagnostics and tests.
    [[nodiscard]] std::shared_ptr<Component> get(std::string_view className) const;

    // Which of the first 64 classes the entity holds, as bits by class id; classes past them are not shown.
    [[nodiscard]] std::uint64_t classMask() const noexcept { return _mask; }
    // A count that grows with every component added to any entity: a reader that noted it, and the classes
    // an entity held then, knows whether the entity may hold a class now without looking at it.
    [[nodiscard]] static std::uint64_t generation() noexcept { return _generation; }
    [[nodiscard]] static bool addedSince(ClassId id, std::uint64_t generation) noexcept {
        return id >= MASK_BITS || _lastAdded[id] > generation;
    }
    // Whether an entity seen holding the classes of mask at that generation may hold the class now.
    [[nodiscard]] static bool mayHold(std::uint64_t mask, std::uint64_t generation, ClassId id) noexcept {
        return (id < MASK_BITS && ((mask >> id) & 1u)) || addedSince(id, generation);
    }

    [[nodiscard]] bool has(const ComponentClass& cls) const {
        if (cls.id < MASK_BITS) return (_mask >> cls.id) & 1u;
        return cls.id < _slots.size() && _slots[cls.id];
    }
    template <class T> [[nodiscard]] bool has() const { return has(classOf<T>()); }
    // Tested in list order, stopping at the first class missing; an empty list gives true.
    [[nodiscard]] bool hasComponents(const std::vector<ComponentClass>& classes) const;
    [[nodiscard]] bool matchSystem(const System& system) const;

    // The full class names of the components held, in id order; for diagnostics and tests.
    [[nodiscard]] std::vector<std::string_view> componentNames() const;
    [[nodiscard]] std::size_t componentCount() const;

    // The engine that registered the entity last; the engine's remove keeps it, so a later component change
    // registers the entity there again. Empty when no engine ever held it, or once that engine is gone.
    [[nodiscard]] std::shared_ptr<Engine> engine() const { return _engine.lock(); }

    // A new entity without a name holding the components, in list order (a later one of a class wins).
    [[nodiscard]] static EntityPtr of(const std::vector<std::shared_ptr<Component>>& components);

  private:
    friend class Engine;
    friend class System;

    static constexpr ClassId MASK_BITS = 64;
    static inline std::uint64_t _generation = 0;
    static inline std::array<std::uint64_t, MASK_BITS> _lastAdded{};

    void rematch();
    // Drops every component: the engine's teardown breaks reference cycles through components this way.
    void dropComponents() {
        _slots.clear();
        _mask = 0;
    }
    void mark(ClassId id, bool held) noexcept {
        if (held) {
            ++_generation;
            if (id < MASK_BITS) _lastAdded[id] = _generation;
        }
        if (id < MASK_BITS) _mask = held ? _mask | std::uint64_t{1} << id : _mask & ~(std::uint64_t{1} << id);
    }

    // How many engines hold the entity, and the one that registered it last while it still does: the
    // common case of one engine answers Engine::inEngine without a search of its map.
    int _engines = 0;
    const Engine* _heldBy = nullptr;
    std::weak_ptr<Engine> _engine;

    // The systems whose lists hold the entity, each with how often it does; kept by those systems, so that
    // asking whether a system holds the entity reads a few entries here rather than a table of the system's,
    // and a system that does not hold it finds that out at once. In no particular order.
    struct Membership {
        const System* system;
        std::size_t count;
    };
    std::vector<Membership> _memberships;
    [[nodiscard]] std::size_t occurrencesIn(const System& system) const noexcept {
        for (const Membership& m : _memberships)
            if (m.system == &system) return m.count;
        return 0;
    }
    void joined(const System& system);
    // One occurrence fewer; all is to forget them all at once.
    void left(const System& system, bool all) noexcept;
};

} // namespace ecs::core
