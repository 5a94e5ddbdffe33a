// The base of every component kind, and component classes as values. A class is known by its full dotted
// name; each name is interned once into a small id, so entities find components by index, never by hashing
// a string, while lookups still match the exact class and never a base class.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ecs::core {

using ClassId = std::uint32_t;

// A component class as a value: its full dotted name and its interned id.
struct ComponentClass {
    std::string_view name;
    ClassId id = 0;

    [[nodiscard]] bool operator==(const ComponentClass& other) const noexcept { return id == other.id; }
};

// The id of a full class name, made on first use; the same name always gives the same id.
[[nodiscard]] ClassId internComponentName(std::string_view name);
// The id of a name already interned, or nothing (for lookups by name that must not grow the table).
[[nodiscard]] std::optional<ClassId> componentIdOf(std::string_view name);
// The name behind an id ("" for an id never handed out).
[[nodiscard]] std::string_view componentNameOf(ClassId id);

// The class value of component kind T (which declares CLASS_NAME).
template <class T> [[nodiscard]] const ComponentClass& classOf() {
    static const ComponentClass cls{T::CLASS_NAME, internComponentName(T::CLASS_NAME)};
    return cls;
}

class Component {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.core.Component";

    virtual ~Component() = default;
    // The class the component was created as: the key it is stored under.
    [[nodiscard]] virtual const ComponentClass& componentClass() const = 0;
};

// Every component kind derives from this with itself as T, which files it under its own class.
template <class T> class ComponentOf : public Component {
  public:
    [[nodiscard]] const ComponentClass& componentClass() const final { return classOf<T>(); }
};

} // namespace ecs::core
