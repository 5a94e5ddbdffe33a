// Remaining and total lifetime in seconds.
#pragma once

#include "ecs/core/Component.hpp"

namespace ecs::components {

class Ttl : public core::ComponentOf<Ttl> {
  public:
    static constexpr std::string_view CLASS_NAME = "ecs.components.Ttl";

    explicit Ttl(double ttl) : ttl(ttl), totalTtl(ttl) {}

    double ttl;
    double totalTtl;
};

} // namespace ecs::components
