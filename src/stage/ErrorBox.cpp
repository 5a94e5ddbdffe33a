// Without a display SDL cannot show the box; stderr then carries the message alone.
#include "stage/ErrorBox.hpp"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace stage {

bool showErrorBox(std::string_view text) {
    const std::string message(text);
    std::fprintf(stderr, "Error: %s\n", message.c_str());
    std::fflush(stderr);
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", message.c_str(), nullptr) == 0;
}

} // namespace stage
