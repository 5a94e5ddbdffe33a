// The engine object: its construction order, features, frame, frame times and sounds.
#include "TestEngine.hpp"

#include "qub/Error.hpp"
#include "qub/audio/AudioData.hpp"
#include "qub/features/Feature.hpp"
#include "qub/input/Controller.hpp"
#include "qub/input/Keyboard.hpp"
#include "qub/input/Mouse.hpp"
#include "qub/tools/ResolutionTools.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace qubtest;
using qub::platforms::memory::MemoryPlatform;

namespace {

// Logs the engine's calls and what existed when connect came.
class OrderPlatform : public MemoryPlatform {
  public:
    Log log;
    // Records whether keyboard, mouse and four controllers, and a frame buffer, exist when connect
    // is called. The expected log shows the devices exist before connect and the frame buffer does
    // not yet.
    void connect(qub::QUB& q) override {
        log.push_back(std::string("connect") + (q.keyboard && q.mouse && q.controllers.size() == 4 ? " devices" : "") +
                      (q.frameBuffer ? " framebuffer" : ""));
        MemoryPlatform::connect(q);
    }
    std::shared_ptr<qub::audio::IAudioBuffer> createAudioBuffer(qub::audio::IAudioStream& s) override {
        log.push_back("audioBuffer " + std::to_string(s.numSamples()));
        return MemoryPlatform::createAudioBuffer(s);
    }
    std::shared_ptr<qub::audio::IAudioMixer> createAudioMixer() override {
        log.push_back("mixer");
        return MemoryPlatform::createAudioMixer();
    }
    std::shared_ptr<qub::display::FrameBuffer> createFrameBuffer(int w, int h, const qub::Palette& p) override {
        log.push_back("frameBuffer " + std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(p.size()));
        return MemoryPlatform::createFrameBuffer(w, h, p);
    }
    // Returns nullptr, so the engine runs on with no storage.
    std::shared_ptr<qub::storage::IStorage> createStorage() override {
        log.push_back("storage");
        return nullptr;
    }
};

// The LogFeature instances write here. Each test points it at a local Log before boot, and that
// Log must stay alive while their listeners can still fire.
Log* featureLog = nullptr;

// NAME spells "test.FX" or "test.FY" from the template character. made counts instances per class,
// and serial numbers them from 1, so tests reset made before boot.
template <char C> class LogFeature : public qub::features::Feature {
  public:
    static constexpr char NAME[] = {'t', 'e', 's', 't', '.', 'F', C, '\0'};
    static constexpr std::string_view CLASS_NAME = NAME;
    static inline int made = 0;
    int serial = ++made;
    // Set for a feature that appends another class to the engine's list while it is enabled.
    static inline std::function<void(qub::QUB&)> onEnable;
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    void enable(qub::QUB& q) override {
        featureLog->push_back(std::string("enable ") + C + std::to_string(serial));
        // Listens on the keyboard, as the console does; must stay valid when a later instance replaces it.
        q.keyboard->listen([this](const qub::input::KeyboardEvent&) {
            featureLog->push_back(std::string("key ") + C + std::to_string(serial));
        });
        if (onEnable) onEnable(q);
    }
};
using FeatureX = LogFeature<'X'>;
using FeatureY = LogFeature<'Y'>;

// zap is 1 channel of 8-bit data, so 3 bytes make 3 samples. boom is 2 channels of 16-bit data, so
// 8 bytes make 8 / (2 × 2) = 2 samples. Those are the two audioBuffer entries in the boot log.
qub::rom::Rom::AudioDataMap twoSounds() {
    return {{"zap", std::make_shared<qub::audio::AudioData>(1, 8000, 8, std::vector<std::uint8_t>{1, 2, 3})},
            {"boom", std::make_shared<qub::audio::AudioData>(2, 8000, 16, std::vector<std::uint8_t>(8, 0))}};
}

} // namespace

TEST(QUBTest, ConstructorStepsRunInOrder) {
    auto platform = std::make_shared<OrderPlatform>();
    Log features;
    featureLog = &features;
    auto config = smallConfig();
    config.rom->audioData = twoSounds();
    config.features = {qub::featureClass<FeatureX>()};
    FeatureX::made = 0;
    // onEnable writes into the platform log so the feature's place shows in the boot order. It is
    // cleared after boot so later tests do not run it.
    FeatureX::onEnable = [&](qub::QUB&) { platform->log.push_back("feature"); };
    const auto q = qub::QUB::boot(platform, config);
    FeatureX::onEnable = nullptr;
    // Sounds in the ROM map's key order ("boom" before "zap"), then features, then the splash's mixer.
    EXPECT_EQ(platform->log, (Log{"connect devices", "frameBuffer 48x40 4", "storage", "audioBuffer 2", "audioBuffer 3",
                                  "feature", "mixer"}));
    EXPECT_EQ(q->scene()->className(), "qub.extra.Splash");
    EXPECT_EQ(q->width(), 48);
    EXPECT_EQ(q->height(), 40);
    EXPECT_EQ(q->storage, nullptr);
    ASSERT_EQ(q->rom->audioBuffers.size(), 2u);
    EXPECT_EQ(q->rom->audioBuffers.at("zap")->numSamples(), 3);
    EXPECT_EQ(q->rom->audioBuffers.at("boom")->numChannel(), 2);
    EXPECT_EQ(q->mainScene.name, "test.A");
    // The controllers are keyed 1 to 4, and each key matches its playerNum.
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(q->controllers.at(p)->playerNum, p);
}

// boot throws for a null ROM, an empty main scene, or a null platform.
TEST(QUBTest, ConfigurationWithoutRomOrMainSceneIsRefused) {
    auto noRom = smallConfig();
    noRom.rom = nullptr;
    EXPECT_THROW((void)qub::QUB::boot(std::make_shared<MemoryPlatform>(), noRom), qub::Error);
    auto noScene = smallConfig();
    noScene.mainScene = {};
    EXPECT_THROW((void)qub::QUB::boot(std::make_shared<MemoryPlatform>(), noScene), qub::Error);
    EXPECT_THROW((void)qub::QUB::boot(nullptr, smallConfig()), qub::Error);
}

TEST(QUBTest, FeaturesListedTwiceOrAppendedWhileEnablingAreAllEnabledAndKeptAlive) {
    Log features;
    featureLog = &features;
    FeatureX::made = FeatureY::made = 0;
    auto config = smallConfig();
    config.features = {qub::featureClass<FeatureX>(), qub::featureClass<FeatureX>()};
    FeatureX::onEnable = [](qub::QUB& q) {
        // Appends once, from the first instance, to the list being walked.
        if (FeatureX::made == 1) q.config.features.push_back(qub::featureClass<FeatureY>());
    };
    auto q = qub::QUB::boot(std::make_shared<MemoryPlatform>(), config);
    FeatureX::onEnable = nullptr;
    // Listing X twice makes two instances and enables both. The Y that X1 appended to
    // config.features during its enable is enabled too.
    EXPECT_EQ(features, (Log{"enable X1", "enable X2", "enable Y1"}));
    // features holds one entry per class, and X's entry is the second instance. X1's listener
    // still fires below, so X1 is kept alive outside this list.
    ASSERT_EQ(q->features.size(), 2u);
    EXPECT_EQ(q->feature<FeatureX>()->serial, 2);
    features.clear();
    q->keyboard->keyPress(96); // the first X's listener must still reach a live object
    EXPECT_EQ(features, (Log{"key X1", "key X2", "key Y1"}));

    const struct {
        qub::FeatureClass cls;
        std::string name;
        bool has;
    } lookups[] = {
        {{}, "", false},
        {{}, "test.FX", true},
        {{}, "test.FZ", false},
        {qub::featureClass<FeatureY>(), "test.FZ", true},
        {qub::FeatureClass{"test.FZ", nullptr}, "test.FX", false},
    };
    // When a class is given its name is the one looked up and the second argument is ignored: a
    // factory-less "test.FZ" class misses even though "test.FX" is present. The name is used only
    // when the class is empty.
    for (const auto& l : lookups) EXPECT_EQ(q->hasFeature(l.cls, l.name), l.has) << l.cls.name << "/" << l.name;
    EXPECT_EQ(q->getFeature("test.FY"), q->feature(qub::featureClass<FeatureY>()));
    EXPECT_EQ(q->getFeature("nope"), nullptr);

    auto none = smallConfig();
    // With no features the list is empty and the splash is still the first scene.
    auto plain = qub::QUB::boot(std::make_shared<MemoryPlatform>(), none);
    EXPECT_TRUE(plain->features.empty());
    EXPECT_EQ(plain->scene()->className(), "qub.extra.Splash");
}

namespace {

// Records each update step's dt and logs every render.
class CountingScene : public qub::Scene {
  public:
    static constexpr std::string_view CLASS_NAME = "test.Counting";
    using qub::Scene::Scene;
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    std::vector<double> steps;
    Log* log = nullptr;
    void update(double dt) override { steps.push_back(dt); }
    void render(qub::display::FrameBuffer& fb) override {
        log->push_back("scene");
        qub::Scene::render(fb);
    }
};

} // namespace

// The platform clock is in milliseconds and the engine keeps seconds: 1000 ms makes prevFrameTime
// 1.0.
TEST(QUBTest, RenderRunsHooksAroundTheSceneAndMeasuresFrames) {
    auto platform = std::make_shared<MemoryPlatform>();
    platform->time = 1000;
    auto q = qub::QUB::boot(platform, smallConfig());
    auto scene = std::dynamic_pointer_cast<CountingScene>(q->setScene(qub::sceneClass<CountingScene>()));
    Log log;
    scene->log = &log;
    const auto& fb = platform->frameBuffer;
    q->renderHooks.before.push_back([&](qub::QUB&, qub::display::FrameBuffer&) {
        log.push_back("before " + std::to_string(fb->beginFrames));
        if (log.size() == 1)
            q->renderHooks.before.push_back([&](qub::QUB&, qub::display::FrameBuffer&) { log.push_back("appended"); });
    });
    q->renderHooks.after.push_back(
        [&](qub::QUB&, qub::display::FrameBuffer&) { log.push_back("after " + std::to_string(fb->endFrames)); });

    platform->step(0);
    // The before hooks see beginFrames already at 1, and the after hooks see endFrames still 0, so
    // the hooks run inside the frame around the scene. A hook appended while the before list is
    // walked runs in that same frame.
    EXPECT_EQ(log, (Log{"before 1", "appended", "scene", "after 0"}));
    EXPECT_EQ(fb->endFrames, 1);
    EXPECT_EQ(q->lastFrameTime, 0.0); // no previous render yet
    EXPECT_EQ(q->prevFrameTime, 1.0);
    platform->step(16);
    EXPECT_DOUBLE_EQ(q->lastFrameTime, 0.016);
    platform->step(0);
    EXPECT_EQ(scene->steps, (std::vector<double>{0.0, 0.016, 0.0})); // a zero step still updates
    EXPECT_EQ(q->lastFrameTime, 0.0);

    // A clock at or below zero reads as time 0.
    platform->time = -50;
    q->render();
    EXPECT_EQ(q->prevFrameTime, 0.0);
    // The clock reads 0 while the previous render was at 1.016 s, after 1000 + 16 + 0 ms, so
    // lastFrameTime is 0 - 1.016.
    EXPECT_DOUBLE_EQ(q->lastFrameTime, -1.016);
}

// Each call makes a new buffer. An unnamed one is not filed, and a second buffer named "x"
// replaces the first in the map.
TEST(QUBTest, CreateAudioBufferFilesOnlyNamedBuffers) {
    auto platform = std::make_shared<MemoryPlatform>();
    auto q = qub::QUB::boot(platform, smallConfig());
    const qub::audio::AudioData data(1, 8000, 8, std::vector<std::uint8_t>{1, 2});
    auto s1 = data.iterator();
    const auto unnamed = q->createAudioBuffer(std::nullopt, s1);
    EXPECT_EQ(unnamed->numSamples(), 2);
    EXPECT_TRUE(q->rom->audioBuffers.empty());
    auto s2 = data.iterator();
    const auto first = q->createAudioBuffer("x", s2);
    auto s3 = data.iterator();
    const auto second = q->createAudioBuffer("x", s3);
    EXPECT_NE(first, second);
    EXPECT_EQ(q->rom->audioBuffers.at("x"), second);
}

// The scene's handler runs before a listener added after boot.
TEST(QUBTest, DeviceEventsReachTheCurrentScenesHandlerBeforeLaterListeners) {
    auto q = qub::QUB::boot(std::make_shared<MemoryPlatform>(), smallConfig());
    Log log;
    q->keyboard->listen([&](const qub::input::KeyboardEvent& e) { log.push_back("late " + std::to_string(e.code)); });
    auto first = q->scene();
    first->keyboardEvent = [&](const qub::input::KeyboardEvent& e) {
        log.push_back("splash " + std::to_string(e.code));
    };
    first->mouseEvent = [&](const qub::input::MouseEvent& e) { log.push_back("mouse " + std::to_string(e.x)); };
    first->controllerEvent = [&](const qub::input::ControllerEvent& e) {
        log.push_back("pad " + std::to_string(e.controller->playerNum));
    };
    q->keyboard->keyDown(65);
    q->mouse->push(qub::input::MouseButton::LEFT, 300, 7);
    q->controllers.at(3)->push(qub::input::ControllerButton::A);
    // A handler that switches scenes runs to its end; the next event goes to the new scene.
    first->keyboardEvent = [&](const qub::input::KeyboardEvent&) {
        log.push_back("switch");
        q->setScene(qub::sceneClass<CountingScene>());
    };
    // The switching handler runs on key 65, the listener added earlier still gets "late 65", and
    // key 66 goes to CountingScene, which logs nothing of its own.
    q->keyboard->keyUp(65);
    q->keyboard->keyUp(66);
    // Key 65 drives a button of controller 1, whose event comes before the keyboard's own.
    EXPECT_EQ(log,
              (Log{"pad 1", "splash 65", "late 65", "mouse 300", "pad 3", "pad 1", "switch", "late 65", "late 66"}));
}

// TILES takes tile size, horizontal tiles and vertical tiles, so 8 × 32 by 8 × 40 is 256 x 320,
// and a zero count gives a zero side.
TEST(QUBTest, PixelSizeOfResolutions) {
    const struct {
        qub::Resolution r;
        int w, h;
    } cases[] = {
        {qub::Resolution::TILES(8, 32, 40), 256, 320},
        {qub::Resolution::PIXELS(256, 320), 256, 320},
        {qub::Resolution::TILES(12, 1, 0), 12, 0},
    };
    for (const auto& c : cases) {
        const auto s = qub::tools::ResolutionTools::pixelSize(c.r);
        EXPECT_EQ(s.width, c.w);
        EXPECT_EQ(s.height, c.h);
    }
    // 65536 × 65536 pixels does not fit in an int, so pixelSize throws. A negative pixel width
    // throws too.
    EXPECT_THROW((void)qub::tools::ResolutionTools::pixelSize(qub::Resolution::TILES(65536, 65536, 1)), qub::Error);
    EXPECT_THROW((void)qub::tools::ResolutionTools::pixelSize(qub::Resolution::PIXELS(-1, 5)), qub::Error);
}
