// Font descriptions are JSON (nlohmann-json); the glyph sheet path is joined and normalised by
// text rules of its own so that the result does not depend on the machine's file system.
#include "qub/rom/converters/fonts/json/Converter.hpp"

#include "qub/Error.hpp"
#include "qub/Num.hpp"
#include "qub/formats/Files.hpp"
#include "qub/rom/FontChunk.hpp"
#include "qub/rom/TilesetChunk.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace qub::rom::converters::fonts::json {

namespace {

// Deep nesting is no font description; refusing it keeps the parser's work bounded.
constexpr int MAX_DEPTH = 64;

// Gives a key's value as text: a string unquoted, any other value as its JSON text (the number 12
// as "12"), and "null" when the root is not an object or the key is missing or null.
std::string textOf(const nlohmann::json& root, const char* key) {
    if (!root.is_object()) return "null";
    const auto it = root.find(key);
    if (it == root.end() || it->is_null()) return "null";
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

} // namespace

FontDescription FontDescription::parse(std::string_view text) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text.begin(), text.end(),
                                     [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
                                         if (depth > MAX_DEPTH) throw Error("Invalid JSON: nesting too deep");
                                         return true;
                                     });
    } catch (const nlohmann::json::exception& e) {
        throw Error(std::string("Invalid JSON: ") + e.what());
    }
    FontDescription d;
    d.bitmap = textOf(root, "bitmap");
    d.characters = textOf(root, "characters");
    if (root.is_object()) {
        const auto it = root.find("tileSize");
        // A tileSize that is not a number, such as the string "8", leaves the size at 0.
        if (it != root.end() && it->is_number()) d.tileSize = toInt(it->get<double>());
    }
    return d;
}

// Splits on "/" after turning "\" into "/", keeps the segments on a stack and joins them again;
// for example "a\b/./../c//d" becomes "a/c/d", and an empty path gives the empty text.
std::string Converter::normalize(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    const bool absolute = !p.empty() && p[0] == '/';
    std::vector<std::string> segments;
    std::size_t pos = 0;
    while (pos <= p.size()) {
        std::size_t end = p.find('/', pos);
        if (end == std::string::npos) end = p.size();
        std::string segment = p.substr(pos, end - pos);
        pos = end + 1;
        if (segment.empty() || segment == ".") continue;
        // ".." only cancels a real name, so leading ones pile up: "../../x" stays "../../x", while
        // "a/../../x" becomes "../x".
        if (segment == ".." && !segments.empty() && segments.back() != "..") {
            segments.pop_back();
            continue;
        }
        segments.push_back(std::move(segment));
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) out += '/';
        out += segments[i];
    }
    return out;
}

// Either separator ends the directory; with none, the bitmap path is taken as given. For
// "fonts/main.json" and "../img/f.png", the joined "fonts/../img/f.png" normalises to "img/f.png".
std::string Converter::bitmapPath(std::string_view descriptionPath, std::string_view bitmap) {
    const std::size_t slash = descriptionPath.find_last_of("/\\");
    if (slash == std::string_view::npos) return normalize(bitmap);
    return normalize(std::string(descriptionPath.substr(0, slash)) + "/" + std::string(bitmap));
}

// Every step that can fail, from reading and parsing through the file and format checks to
// building the tile set, runs before either member is written.
Converter& Converter::process(const std::string& path, const Palette& palette) {
    const FontDescription description = FontDescription::parse(formats::readTextFile(path));
    const std::string bitmap = bitmapPath(path, description.bitmap);
    if (!formats::pathExists(bitmap)) throw Error("Bitmap file <" + bitmap + "> doesn't exist");

    const std::size_t slash = bitmap.rfind('/');
    const std::string file = slash == std::string::npos ? bitmap : bitmap.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    // The extension is what follows the last dot of the file name, lower-cased, so "Font.PNG"
    // passes and a name without a dot fails with an empty format.
    std::string extension = dot == std::string::npos ? "" : file.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != "png") throw Error("Unsupported tileset bitmap format: " + extension);

    const std::string name = chunkName(path);
    auto tileset = TilesetChunk::fromPNG(bitmap, "font:" + name, description.tileSize, palette);
    // The characters go in as the string's bytes, one entry per byte, so a character that JSON
    // holds in several UTF-8 bytes takes several entries.
    auto font = std::make_shared<FontChunk>(
        name, std::vector<std::uint8_t>(description.characters.begin(), description.characters.end()));
    tilesetChunk = std::move(tileset);
    fontChunk = std::move(font);
    return *this;
}

std::vector<std::shared_ptr<RomChunk>> Converter::getChunks() { return {tilesetChunk, fontChunk}; }

} // namespace qub::rom::converters::fonts::json
