/*
 * Interns full component class names into small ids in one process-wide table, and maps ids back
 * to names, or names to ids, without growing the table.
 */
#include "ecs/core/Component.hpp"

#include <map>
#include <vector>

namespace ecs::core {

namespace {

struct Registry {
    std::map<std::string, ClassId, std::less<>> ids;
    // Slot 0 holds an empty name, so the first name interned gets id 1 and id 0 never names a
    // class.
    std::vector<std::string> names{""};
};

// Function-local, so that component classes used by static initialisers find it constructed.
Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

ClassId internComponentName(std::string_view name) {
    Registry& r = registry();
    if (const auto it = r.ids.find(name); it != r.ids.end()) return it->second;
    // The new id is the index its name lands at in names.
    const auto id = static_cast<ClassId>(r.names.size());
    r.names.emplace_back(name);
    r.ids.emplace(std::string(name), id);
    return id;
}

std::optional<ClassId> componentIdOf(std::string_view name) {
    const Registry& r = registry();
    if (const auto it = r.ids.find(name); it != r.ids.end()) return it->second;
    return std::nullopt;
}

std::string_view componentNameOf(ClassId id) {
    const Registry& r = registry();
    return id < r.names.size() ? std::string_view(r.names[id]) : std::string_view();
}

} // namespace ecs::core
