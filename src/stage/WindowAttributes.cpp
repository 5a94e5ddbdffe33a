// Strict option parsing: a value is accepted only when all of it parses and lies in its field's range.
#include "stage/WindowAttributes.hpp"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace stage {

namespace {

// Only arguments that begin with this text are window options; what follows it must be NAME=VALUE.
constexpr std::string_view PREFIX = "--window-";

// Parses the whole text as an integer in the given base. Empty text, more than 20 characters, a
// leading '+', any trailing character or a value outside int64 all give nullopt. For example,
// "12px" stops at 'p', so the end check fails.
std::optional<std::int64_t> parseInt(std::string_view v, int base = 10) {
    std::int64_t out = 0;
    // 20 characters is the length of the smallest int64 with its minus sign, so longer text is
    // refused even when it is only leading zeros.
    if (v.empty() || v.size() > 20) return std::nullopt;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out, base);
    // ec reports both "no digits" and overflow; the end check refuses text that parses only in
    // part.
    if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    return out;
}

// Only these four spellings are accepted; "TRUE", "yes" or an empty value give nullopt.
std::optional<bool> parseBool(std::string_view v) {
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    return std::nullopt;
}

// 0xRRGGBB, #RRGGBB or a decimal number.
std::optional<std::uint32_t> parseColor(std::string_view v) {
    // The prefix is stripped before parsing because from_chars does not take "0x" or "#". For
    // example, "#1A1C2C" and "0x1A1C2C" both give 1711148, and "255" gives 0x0000FF. A bare "0x"
    // leaves empty text and fails.
    std::optional<std::int64_t> n;
    if (v.starts_with("0x") || v.starts_with("0X")) {
        n = parseInt(v.substr(2), 16);
    } else if (v.starts_with("#")) {
        n = parseInt(v.substr(1), 16);
    } else {
        n = parseInt(v);
    }
    // parseInt accepts a minus sign, so "#-1" parses and is refused here; the upper bound keeps
    // the colour to 24 bits.
    if (!n || *n < 0 || *n > 0xFFFFFF) return std::nullopt;
    return static_cast<std::uint32_t>(*n);
}

using Setter = std::function<bool(WindowAttributes&, std::string_view)>;

// The range [lo, hi] is inclusive and is checked before narrowing to int, so the cast never
// truncates. A value out of range leaves the field untouched, and setField reports INVALID.
Setter intField(int WindowAttributes::*field, std::int64_t lo, std::int64_t hi) {
    return [=](WindowAttributes& a, std::string_view v) {
        auto n = parseInt(v);
        if (!n || *n < lo || *n > hi) return false;
        a.*field = static_cast<int>(*n);
        return true;
    };
}

// The field is assigned only when parseBool succeeds, so a bad value keeps the field's previous or
// default value.
Setter boolField(bool WindowAttributes::*field) {
    return [=](WindowAttributes& a, std::string_view v) {
        auto b = parseBool(v);
        if (!b) return false;
        a.*field = *b;
        return true;
    };
}

// Any present value must lie within ±1000000. This setter cannot make the field absent; that is
// clearField's job.
Setter optIntField(std::optional<int> WindowAttributes::*field) {
    return [=](WindowAttributes& a, std::string_view v) {
        auto n = parseInt(v);
        if (!n || *n < -1000000 || *n > 1000000) return false;
        a.*field = static_cast<int>(*n);
        return true;
    };
}

// This is the same as boolField but writes into the nested context record.
Setter contextBool(bool ContextAttributes::*field) {
    return [=](WindowAttributes& a, std::string_view v) {
        auto b = parseBool(v);
        if (!b) return false;
        a.context.*field = *b;
        return true;
    };
}

// Built once, on the first call, as a function-local static and shared by setField and hasField.
// Names match exactly and are case-sensitive, and each name appears once, so order affects only
// how long a search takes.
const std::vector<std::pair<std::string_view, Setter>>& setters() {
    static const std::vector<std::pair<std::string_view, Setter>> table = {
        {"allowHighDPI", boolField(&WindowAttributes::allowHighDPI)},
        {"alwaysOnTop", boolField(&WindowAttributes::alwaysOnTop)},
        {"borderless", boolField(&WindowAttributes::borderless)},
        {"frameRate", intField(&WindowAttributes::frameRate, 1, 1000)},
        {"fullscreen", boolField(&WindowAttributes::fullscreen)},
        {"height", intField(&WindowAttributes::height, 1, 16384)},
        {"hidden", boolField(&WindowAttributes::hidden)},
        {"maximized", boolField(&WindowAttributes::maximized)},
        {"minimized", boolField(&WindowAttributes::minimized)},
        {"resizable", boolField(&WindowAttributes::resizable)},
        {"title",
         [](WindowAttributes& a, std::string_view v) {
             // Any text is taken, including an empty string, so this entry never gives INVALID.
             a.title = std::string(v);
             return true;
         }},
        {"width", intField(&WindowAttributes::width, 1, 16384)},
        {"x", optIntField(&WindowAttributes::x)},
        {"y", optIntField(&WindowAttributes::y)},
        {"antialiasing",
         [](WindowAttributes& a, std::string_view v) {
             auto n = parseInt(v);
             // Sample counts from 0 to 16 inclusive are accepted.
             if (!n || *n < 0 || *n > 16) return false;
             a.context.antialiasing = static_cast<int>(*n);
             return true;
         }},
        {"background",
         [](WindowAttributes& a, std::string_view v) {
             auto c = parseColor(v);
             if (!c) return false;
             a.context.background = *c;
             return true;
         }},
        {"colorDepth",
         [](WindowAttributes& a, std::string_view v) {
             auto n = parseInt(v);
             // Only these three depths are accepted; any other number, such as 8, is INVALID.
             if (!n || (*n != 16 && *n != 24 && *n != 32)) return false;
             a.context.colorDepth = static_cast<int>(*n);
             return true;
         }},
        {"depth", contextBool(&ContextAttributes::depth)},
        {"type",
         [](WindowAttributes& a, std::string_view v) {
             a.context.type = std::string(v);
             return true;
         }},
        {"hardware", contextBool(&ContextAttributes::hardware)},
        {"stencil", contextBool(&ContextAttributes::stencil)},
        {"vsync", contextBool(&ContextAttributes::vsync)},
    };
    return table;
}

} // namespace

// Arguments are applied in order, so a repeated option's last valid value wins. Each bad window
// option gives exactly one warning line.
void WindowAttributes::parseArguments(std::span<const std::string> args, std::ostream& warnings) {
    for (const std::string& arg : args) {
        const std::string_view a = arg;
        if (!a.starts_with(PREFIX)) continue;
        const std::string_view rest = a.substr(PREFIX.size());
        // The split is at the first '=', so the value may itself contain '='. For example,
        // "--window-title=a=b" sets title to "a=b".
        const auto eq = rest.find('=');
        if (eq == std::string_view::npos) {
            warnings << "Ignoring window option \"" << arg << "\": expected --window-NAME=VALUE\n";
            continue;
        }
        // An empty NAME, as in "--window-=1", matches no table entry and is reported as unknown.
        switch (setField(rest.substr(0, eq), rest.substr(eq + 1))) {
        case FieldResult::SET:
            break;
        case FieldResult::UNKNOWN:
            warnings << "Ignoring window option \"" << arg << "\": unknown option\n";
            break;
        case FieldResult::INVALID:
            warnings << "Ignoring window option \"" << arg << "\": invalid value\n";
            break;
        }
    }
}

// A linear search of the table. A setter returning false maps to INVALID, and the field is
// unchanged because every setter assigns only after validating.
WindowAttributes::FieldResult WindowAttributes::setField(std::string_view name, std::string_view value) {
    for (const auto& [n, setter] : setters()) {
        if (n == name) return setter(*this, value) ? FieldResult::SET : FieldResult::INVALID;
    }
    return FieldResult::UNKNOWN;
}

// Only these four fields can be absent. A known non-optional name gives INVALID; a name that is no
// field gives UNKNOWN.
WindowAttributes::FieldResult WindowAttributes::clearField(std::string_view name) {
    if (name == "x") {
        x.reset();
    } else if (name == "y") {
        y.reset();
    } else if (name == "background") {
        context.background.reset();
    } else if (name == "type") {
        context.type.reset();
    } else {
        return hasField(name) ? FieldResult::INVALID : FieldResult::UNKNOWN;
    }
    return FieldResult::SET;
}

bool WindowAttributes::hasField(std::string_view name) {
    // The result depends only on the shared table, which is why this can be static.
    return std::any_of(setters().begin(), setters().end(), [&](const auto& s) { return s.first == name; });
}

// Starts at 1 to skip the program name. A null entry becomes an empty string, which lacks the
// prefix and is ignored.
void WindowAttributes::parseArguments(int argc, const char* const* argv, std::ostream& warnings) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
    parseArguments(args, warnings);
}

} // namespace stage
