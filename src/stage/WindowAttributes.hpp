// The attributes a window is created from, and the "--window-NAME=VALUE" command-line options that override them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace stage {

// The window's rendering context; absent values leave the layer's default.
struct ContextAttributes {
    int antialiasing = 0;
    std::optional<std::uint32_t> background; // 0xRRGGBB; absent: white
    int colorDepth = 32;
    bool depth = true;
    bool hardware = true;
    bool stencil = true;
    std::optional<std::string> type;
    bool vsync = false;
};

struct WindowAttributes {
    enum class FieldResult { SET, UNKNOWN, INVALID };

    bool allowHighDPI = false;
    bool alwaysOnTop = false;
    bool borderless = false;
    int frameRate = 60;
    bool fullscreen = false;
    int height = 600;
    bool hidden = false;
    bool maximized = false;
    bool minimized = false;
    std::map<std::string, std::string> parameters;
    bool resizable = true;
    std::string title;
    int width = 800;
    std::optional<int> x;
    std::optional<int> y;
    ContextAttributes context;

    // Applies every "--window-NAME=VALUE" argument, NAME being a field of this record or of its context. Other
    // arguments are not ours and pass unremarked; a malformed or unknown window option, or a value out of range,
    // is reported as one line on `warnings` and ignored. The title is taken as plain text.
    void parseArguments(std::span<const std::string> args, std::ostream& warnings);
    void parseArguments(int argc, const char* const* argv, std::ostream& warnings);

    // Sets the field NAME of this record or of its context from its text, as strictly as an option's value.
    // An invalid value changes nothing.
    FieldResult setField(std::string_view name, std::string_view value);
    // Whether NAME is a field of this record or of its context that setField takes.
    [[nodiscard]] static bool hasField(std::string_view name);
    // Makes an optional field (x, y, the context's background and type) absent; INVALID for any other field.
    FieldResult clearField(std::string_view name);
};

} // namespace stage
