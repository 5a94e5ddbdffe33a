// The program's last word on an escaped error: a message box captioned "Error", and always the same text on stderr.
#pragma once

#include <string_view>

namespace stage {

// Writes the text to stderr, then shows it in a box with one OK button and no owner window when a display is
// available. Returns whether the box was shown.
bool showErrorBox(std::string_view text);

} // namespace stage
