// Forward declarations of the entity-component core, for headers that only pass its objects around.
#pragma once

#include <memory>

namespace ecs::core {

class Component;
class Entity;
class Engine;
class System;
struct ComponentClass;

using EntityPtr = std::shared_ptr<Entity>;
using SystemPtr = std::shared_ptr<System>;

} // namespace ecs::core
