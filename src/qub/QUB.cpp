// The engine object's construction, frame, features and scene stack.
#include "qub/QUB.hpp"

#include "qub/Error.hpp"
#include "qub/Scene.hpp"
#include "qub/audio/AudioData.hpp"
#include "qub/display/FrameBuffer.hpp"
#include "qub/extra/Splash.hpp"
#include "qub/features/Feature.hpp"
#include "qub/input/Controller.hpp"
#include "qub/input/Keyboard.hpp"
#include "qub/input/Mouse.hpp"
#include "qub/platforms/IPlatform.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/storage/IStorage.hpp"
#include "qub/tools/ResolutionTools.hpp"

#include <cstdlib>

namespace qub {

namespace {

const Config& checked(const std::shared_ptr<platforms::IPlatform>& platform, const Config& config) {
    if (!platform) throw Error("QUB needs a platform");
    if (!config.rom) throw Error("Config has no ROM");
    if (config.mainScene.isNull()) throw Error("Config has no main scene");
    return config;
}

// Calls the current scene's handler for a device event, holding both while it runs.
template <class Event, class Handler>
void forward(const std::shared_ptr<Scene>& current, Handler Scene::*handler, const Event& event) {
    if (!current) return;
    const std::shared_ptr<Scene> scene = current;
    const Handler h = (*scene).*handler;
    if (h) h(event);
}

} // namespace

std::unique_ptr<QUB> QUB::boot(std::shared_ptr<platforms::IPlatform> platform, Config config) {
    return std::make_unique<QUB>(std::move(platform), std::move(config));
}

QUB::QUB(std::shared_ptr<platforms::IPlatform> platformArg, Config configArg) {
    checked(platformArg, configArg);
    // The scene stack, maps, hooks and frame times start empty (member initialisers). The
    // controllers come first: the keyboard is built over them, to map keys onto their buttons.
    for (int player = 1; player <= 4; ++player) controllers[player] = std::make_shared<input::Controller>(player);
    config = std::move(configArg);
    resolution = config.resolution;
    mainScene = config.mainScene;
    // The engine's forwarders listen first on every device, so the current scene sees each event
    // before any listener a feature adds later.
    for (auto& [player, controller] : controllers) {
        controller->listen([this](const input::ControllerEvent& e) { forward(_scene, &Scene::controllerEvent, e); });
    }
    keyboard = std::make_shared<input::Keyboard>(controllers);
    keyboard->listen([this](const input::KeyboardEvent& e) { forward(_scene, &Scene::keyboardEvent, e); });
    mouse = std::make_shared<input::Mouse>([this]() -> const display::FrameBuffer* { return frameBuffer.get(); });
    mouse->listen([this](const input::MouseEvent& e) { forward(_scene, &Scene::mouseEvent, e); });
    rom = config.rom;
    const auto size = tools::ResolutionTools::pixelSize(config.resolution);
    // The platform is connected only once the devices exist, since it feeds them input from then
    // on; it then makes the frame buffer in the ROM's palette.
    platform = std::move(platformArg);
    platform->connect(*this);
    frameBuffer = platform->createFrameBuffer(size.width, size.height, rom->palette);
    if (!frameBuffer) throw Error("Platform made no frame buffer");
    storage = platform->createStorage();
    // Every ROM sound gets its platform buffer up front. The names are copied first, since
    // createAudioBuffer writes into the ROM.
    std::vector<std::pair<std::string, std::shared_ptr<audio::AudioData>>> sounds(rom->audioData.begin(),
                                                                                  rom->audioData.end());
    for (const auto& [name, data] : sounds) {
        if (!data) continue;
        auto stream = data->iterator();
        createAudioBuffer(name, stream);
    }
    // Features are enabled once everything they may use exists, and before the first scene, so
    // that the splash already runs with them.
    if (!config.features.empty()) enable(config.features);
    setScene(sceneClass<extra::Splash>());
}

QUB::~QUB() = default;

int QUB::width() const { return frameBuffer ? frameBuffer->frameWidth() : 0; }
int QUB::height() const { return frameBuffer ? frameBuffer->frameHeight() : 0; }

void QUB::update(double dt) {
    if (const auto current = _scene) current->update(dt);
}

void QUB::render() {
    const auto fb = frameBuffer;
    fb->beginFrame();
    const auto runHooks = [&](std::vector<RenderHook>& hooks) {
        for (std::size_t i = 0; i < hooks.size(); ++i) {
            const RenderHook hook = hooks[i];
            if (hook) hook(*this, *fb);
        }
    };
    runHooks(renderHooks.before);
    if (const auto current = _scene) current->render(*fb);
    runHooks(renderHooks.after);
    fb->endFrame();

    const int ms = platform->getTimer();
    const double now = ms > 0 ? ms / 1000.0 : 0.0;
    if (prevFrameTime) lastFrameTime = now - *prevFrameTime;
    prevFrameTime = now;
}

void QUB::poweroff() { std::exit(0); }

void QUB::enable(const std::vector<FeatureClass>& list) {
    // By index with the length read each time: a feature's enable may append to this very list.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const FeatureClass cls = list[i];
        if (cls.isNull()) throw Error("Feature class is null");
        auto created = cls.factory();
        if (!created) throw Error("Feature class " + cls.name + " made no feature");
        _createdFeatures.push_back(created);
        features[cls.name] = created;
        const auto stored = features[cls.name];
        stored->enable(*this);
    }
}

std::shared_ptr<features::Feature> QUB::feature(const FeatureClass& cls) const { return getFeature(cls.name); }

std::shared_ptr<features::Feature> QUB::getFeature(std::string_view name) const {
    const auto it = features.find(std::string(name));
    return it == features.end() ? nullptr : it->second;
}

bool QUB::hasFeature(const FeatureClass& cls, std::string_view name) const {
    const std::string key = !cls.name.empty() ? cls.name : std::string(name);
    return !key.empty() && features.count(key) > 0;
}

std::shared_ptr<audio::IAudioBuffer> QUB::createAudioBuffer(const std::optional<std::string>& name,
                                                            audio::IAudioStream& stream) {
    auto buffer = platform->createAudioBuffer(stream);
    if (name) rom->audioBuffers[*name] = buffer;
    return buffer;
}

std::shared_ptr<Scene> QUB::setScene(const SceneClass& cls, std::shared_ptr<Scene> scene, bool fresh, bool noHistory) {
    // Checked before anything changes: with neither there is nothing to show.
    if (!scene && cls.isNull()) throw Error("setScene needs a scene class or a scene object");
    if (const auto current = _scene) {
        current->leave();
        if (!noHistory) _sceneHistory.push_back(current);
    }
    const std::string key = scene ? std::string(scene->className()) : cls.name;
    std::shared_ptr<Scene> next = scene;
    if (!fresh && !scene) {
        const auto it = _scenes.find(key);
        if (it != _scenes.end()) next = it->second;
    }
    if (!next) {
        next = cls.factory(*this);
        if (!next) throw Error("Scene class " + cls.name + " made no scene");
        next->init();
    }
    next->enter();
    _scenes[key] = next;
    _scene = next;
    return next;
}

std::shared_ptr<Scene> QUB::pushScene(const SceneClass& cls, std::shared_ptr<Scene> scene, bool fresh, bool noHistory,
                                      ResultCallback resultCb) {
    auto shown = setScene(cls, std::move(scene), fresh, noHistory);
    _sceneResultCb.push_back(std::move(resultCb));
    return shown;
}

void QUB::popScene(const std::any& result) {
    if (_sceneHistory.empty()) return;
    const auto last = _sceneHistory.back();
    _sceneHistory.pop_back();
    if (!last) return;
    _scene = last;
    last->enter();
    if (_sceneResultCb.empty()) return;
    const ResultCallback cb = std::move(_sceneResultCb.back());
    _sceneResultCb.pop_back();
    if (cb) cb(result);
}

} // namespace qub
