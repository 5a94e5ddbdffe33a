// The engine object: ties the platform, the input devices, the frame buffer, the ROM, the fonts, the
// features and the scene stack together. The platform drives it: update and render once per frame.
#pragma once

#include "qub/ClassRef.hpp"
#include "qub/ColorMap.hpp"
#include "qub/Config.hpp"
#include "qub/Resolution.hpp"
#include "qub/Version.hpp"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qub {

class Scene;
namespace audio {
class IAudioBuffer;
class IAudioStream;
} // namespace audio
namespace display {
class FrameBuffer;
}
namespace features {
class Feature;
}
namespace input {
class Controller;
class Keyboard;
class Mouse;
} // namespace input
namespace platforms {
class IPlatform;
}
namespace rom {
class Rom;
}
namespace storage {
class IStorage;
}
namespace text {
class Font;
class Textmap;
} // namespace text
namespace tiles {
class Tileset;
class Tilemap;
} // namespace tiles
namespace graphics {
class Graphics;
}

class QUB {
  public:
    using RenderHook = std::function<void(QUB&, display::FrameBuffer&)>;
    struct RenderHooks {
        std::vector<RenderHook> before;
        std::vector<RenderHook> after;
    };
    // Called by popScene with its result; an empty function is kept as a placeholder.
    using ResultCallback = std::function<void(const std::any&)>;

    static constexpr std::string_view VERSION = qub::VERSION;

    // Creates the engine object: devices, platform connection, frame buffer, sounds, features, splash scene.
    [[nodiscard]] static std::unique_ptr<QUB> boot(std::shared_ptr<platforms::IPlatform> platform, Config config);
    // Throws qub::Error when the configuration lacks its ROM or its main scene, or the platform is null.
    QUB(std::shared_ptr<platforms::IPlatform> platform, Config config);
    ~QUB();
    QUB(const QUB&) = delete;
    QUB& operator=(const QUB&) = delete;

    Config config;
    std::map<int, std::shared_ptr<input::Controller>> controllers;
    std::shared_ptr<input::Keyboard> keyboard;
    std::shared_ptr<input::Mouse> mouse;
    Resolution resolution;
    // Fonts made by the engine's createFont under a name; the ROM's fonts are kept apart.
    std::map<std::string, std::shared_ptr<text::Font>> fonts;
    SceneClass mainScene;
    std::shared_ptr<platforms::IPlatform> platform;
    // Null when the platform has none.
    std::shared_ptr<storage::IStorage> storage;
    RenderHooks renderHooks;
    // Seconds between the ends of the last two renders; 0 until two renders have completed.
    double lastFrameTime = 0.0;
    std::shared_ptr<rom::Rom> rom;
    // Set by a feature (the built-in font); text maps made without a font use it.
    std::shared_ptr<text::Font> defaultFont;
    // Enabled features under the full class name of their class.
    std::map<std::string, std::shared_ptr<features::Feature>> features;
    // Clock reading in seconds at the end of the previous render.
    std::optional<double> prevFrameTime;
    std::shared_ptr<display::FrameBuffer> frameBuffer;

    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    [[nodiscard]] const std::shared_ptr<Scene>& scene() const { return _scene; }

    // Advances the current scene only.
    void update(double dt);
    // beginFrame, before hooks, the current scene, after hooks, endFrame; then the frame time.
    void render();
    // Ends the process at once with exit code 0.
    [[noreturn]] void poweroff();

    // Creates, keeps and enables each class in list order, reading the length again after each one.
    void enable(const std::vector<FeatureClass>& features);
    [[nodiscard]] std::shared_ptr<features::Feature> feature(const FeatureClass& cls) const;
    [[nodiscard]] std::shared_ptr<features::Feature> getFeature(std::string_view name) const;
    // The class's name when a class is given, else name; no key at all gives false.
    [[nodiscard]] bool hasFeature(const FeatureClass& cls = {}, std::string_view name = {}) const;
    template <class T> [[nodiscard]] std::shared_ptr<T> feature() const {
        return std::dynamic_pointer_cast<T>(getFeature(T::CLASS_NAME));
    }

    // A platform sound from the stream; filed in the ROM's audio buffers when a name is given.
    std::shared_ptr<audio::IAudioBuffer> createAudioBuffer(const std::optional<std::string>& name,
                                                           audio::IAudioStream& stream);

    // Factories sized for the frame buffer (defined in QUBFactories.cpp). A name files the object where
    // others find it: fonts in fonts, tile sets and tile maps in the ROM's maps; no name stores nothing.
    std::shared_ptr<text::Font> createFont(const std::optional<std::string>& name,
                                           std::shared_ptr<tiles::Tileset> tileset, std::u16string characters,
                                           int firstTileIndex = 0, int numColors = 1);
    // The tile size comes last here, first in the tile set's own constructor.
    std::shared_ptr<tiles::Tileset> createTileset(const std::optional<std::string>& name, int hTiles, int vTiles,
                                                  int tileSize);
    // Absent sizes cover the frame buffer: its size over the tile size, rounded up.
    std::shared_ptr<tiles::Tilemap> createTilemap(const std::optional<std::string>& name,
                                                  std::shared_ptr<tiles::Tileset> tileset,
                                                  std::optional<int> hTiles = std::nullopt,
                                                  std::optional<int> vTiles = std::nullopt,
                                                  std::optional<ColorMap> colorMap = std::nullopt);
    // A null font takes defaultFont; with neither it throws "No default font". Not stored anywhere.
    std::shared_ptr<text::Textmap> createTextmap(std::shared_ptr<text::Font> font = nullptr,
                                                 std::optional<int> hTiles = std::nullopt,
                                                 std::optional<int> vTiles = std::nullopt,
                                                 std::optional<ColorMap> colorMap = std::nullopt);
    // Absent sizes are the frame buffer's. Not stored anywhere.
    std::shared_ptr<graphics::Graphics> createGraphics(std::optional<int> width = std::nullopt,
                                                       std::optional<int> height = std::nullopt,
                                                       std::optional<std::vector<int>> colorMap = std::nullopt);

    // Switches to a scene given by object (its class names it) or by class (the cached one unless fresh).
    // Throws qub::Error, changing nothing, when neither is given.
    std::shared_ptr<Scene> setScene(const SceneClass& cls, std::shared_ptr<Scene> scene = nullptr, bool fresh = false,
                                    bool noHistory = false);
    // setScene, then keeps resultCb (also an empty one) for the matching popScene.
    std::shared_ptr<Scene> pushScene(const SceneClass& cls, std::shared_ptr<Scene> scene = nullptr, bool fresh = false,
                                     bool noHistory = false, ResultCallback resultCb = nullptr);
    // Back to the last scene of the history (enter only), then the last result callback with the result.
    void popScene(const std::any& result = {});

    // Read-only views of the scene stack, for tools and tests.
    [[nodiscard]] const std::map<std::string, std::shared_ptr<Scene>>& scenes() const { return _scenes; }
    [[nodiscard]] const std::vector<std::shared_ptr<Scene>>& sceneHistory() const { return _sceneHistory; }
    [[nodiscard]] std::size_t sceneResultCallbackCount() const { return _sceneResultCb.size(); }

  private:
    std::map<std::string, std::shared_ptr<Scene>> _scenes;
    std::vector<std::shared_ptr<Scene>> _sceneHistory;
    std::shared_ptr<Scene> _scene;
    std::vector<ResultCallback> _sceneResultCb;
    // Every feature object ever created, so that a class listed twice cannot leave the listeners of its
    // first instance pointing at a freed object once the map keeps the second.
    std::vector<std::shared_ptr<features::Feature>> _createdFeatures;
};

} // namespace qub
