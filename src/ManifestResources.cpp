/*
 * Resets the root folder to "./", then takes it from a non-null "rootPath" in an object-shaped
 * settings value.
 */
#include "ManifestResources.hpp"

#include <nlohmann/json.hpp>

void ManifestResources::init(const nlohmann::json* config) {
    rootPath = "./";
    // Null, non-object or missing settings leave the "./" set just above.
    if (config == nullptr || !config->is_object()) return;
    const auto it = config->find("rootPath");
    if (it == config->end() || it->is_null()) return;
    // Taken as text whatever its kind.
    rootPath = it->is_string() ? it->get<std::string>() : it->dump();
}
