// Where the program's assets would be found. It reads none (everything is compiled in), so only the root folder
// is kept, for the start-up settings that may name it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

class ManifestResources {
  public:
    // "./" unless the settings give a "rootPath" that is not null.
    static inline std::string rootPath = "./";

    // config: the start-up settings, or null for none.
    static void init(const nlohmann::json* config);
};
