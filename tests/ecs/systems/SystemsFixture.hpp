// Helpers for the game systems' tests: a system that holds every entity (so recipes with components no
// system under test needs are still registered), entities built from component lists, a small frame
// buffer, and an exact text form of numbers for comparing runs bit for bit.
#pragma once

#include "ecs/core/Engine.hpp"
#include "ecs/core/Entity.hpp"
#include "ecs/core/System.hpp"
#include "qub/Palette.hpp"
#include "qub/display/FrameBuffer.hpp"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace systest {

class Everything : public ecs::core::System {
  public:
    static constexpr std::string_view CLASS_NAME = "test.Everything";
    Everything() : System({}) {}
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
};

inline ecs::core::EntityPtr entity(const std::vector<std::shared_ptr<ecs::core::Component>>& components,
                                   std::optional<std::string> name = std::nullopt) {
    auto e = ecs::core::Entity::of(components);
    e->name = std::move(name);
    return e;
}

template <class T, class... Args> std::shared_ptr<ecs::core::Component> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

inline std::unique_ptr<qub::display::FrameBuffer> frameBuffer() {
    std::vector<std::uint32_t> colors(17);
    for (std::uint32_t i = 0; i < colors.size(); ++i) colors[i] = i * 0x0F0F0F;
    return std::make_unique<qub::display::FrameBuffer>(256, 320, qub::Palette(colors));
}

// Hexadecimal floating point: exact, and NaN equals NaN.
inline std::string exact(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

// Where two runs of the same seeded world part ("" when they do not): the first differing line of each, as
// printing whole runs would bury it.
inline std::string difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k)
        if (a[k] != b[k]) return "line " + std::to_string(k) + ":\n  " + a[k] + "\nvs\n  " + b[k];
    if (a.size() != b.size()) return "lengths " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    return "";
}

} // namespace systest
