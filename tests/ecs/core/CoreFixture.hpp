// Tiny component kinds and a logging system for the core's tests.
#pragma once

#include "ecs/core/Component.hpp"
#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/core/System.hpp"

#include <functional>
#include <string>
#include <vector>

namespace ecstest {

struct A : ecs::core::ComponentOf<A> {
    static constexpr std::string_view CLASS_NAME = "test.A";
    int value = 0;
};
struct B : ecs::core::ComponentOf<B> {
    static constexpr std::string_view CLASS_NAME = "test.B";
};
struct C : ecs::core::ComponentOf<C> {
    static constexpr std::string_view CLASS_NAME = "test.C";
};

// Records the entities it visits, by name; an optional hook runs on each visit.
template <char N> class LogSystem : public ecs::core::System {
  public:
    static constexpr char NAME[] = {'t', 'e', 's', 't', '.', 'S', N, '\0'};
    static constexpr std::string_view CLASS_NAME = NAME;
    explicit LogSystem(std::vector<ecs::core::ComponentClass> required = {}) : System(std::move(required)) {}
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }

    std::vector<std::string> visits;
    std::function<void(const ecs::core::EntityPtr&)> onVisit;
    void updateEntity(const ecs::core::EntityPtr& e, double) override {
        visits.push_back(e->name.value_or("?"));
        if (onVisit) onVisit(e);
    }
};

inline ecs::core::EntityPtr named(const std::string& name) { return std::make_shared<ecs::core::Entity>(name); }

} // namespace ecstest
