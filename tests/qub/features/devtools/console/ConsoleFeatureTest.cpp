// The console as an engine feature: the backquote character opens it over the current scene and closes it
// again, the scene below standing still meanwhile.
#include "qub/features/devtools/console/ConsoleFeature.hpp"

#include "Game.hpp"
#include "qub/audio/AudioChannel.hpp"
#include "qub/audio/AudioMixerBase.hpp"
#include "qub/audio/IAudioMixer.hpp"
#include "qub/features/devtools/console/ConsoleFixture.hpp"
#include "qub/rom/Rom.hpp"
#include "qub/text/Font.hpp"
#include "qub/timeline/Timeline.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using namespace consoletest;
using qub::input::KeyboardEvent;

// A scene that logs the keyboard events it gets and counts timeline time.
class Watched : public qub::Scene {
  public:
    static constexpr std::string_view CLASS_NAME = "test.Watched";
    // Logs every keyboard event it receives and schedules a callback 2 s into its timeline that
    // records how many updates had started by then.
    explicit Watched(qub::QUB& qub) : qub::Scene(qub), timeline(std::make_shared<qub::timeline::Timeline>()) {
        keyboardEvent = [this](const KeyboardEvent& e) { keys.push_back(e); };
        // Adding the timeline to the scene lets Scene::update advance it. The test later reads 0.5
        // s after five updates of 0.1 s.
        add(nullptr, timeline);
        timeline->after(2.0, [this](double) { firedAt = updates; });
    }
    [[nodiscard]] std::string_view className() const override { return CLASS_NAME; }
    void update(double dt) override {
        // The count is raised before the base update advances the timeline, so firedAt is the
        // number of the update in which the 2-second event fired.
        ++updates;
        qub::Scene::update(dt);
    }
    std::vector<KeyboardEvent> keys;
    std::shared_ptr<qub::timeline::Timeline> timeline;
    int updates = 0;
    int firedAt = -1;
};

TEST(ConsoleFeatureTest, EnableBuildsTheConsoleWithTheFiveCommands) {
    auto e = bootConsole();
    const auto feature = e.feature();
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->className(), "qub.features.devtools.console.ConsoleFeature");
    EXPECT_FALSE(feature->shown);
    EXPECT_EQ(feature->qub, e.qub.get());
    ASSERT_NE(feature->console, nullptr);
    ASSERT_NE(feature->consoleScene, nullptr);
    EXPECT_EQ(feature->consoleScene->console, feature->console);
    std::set<std::string> names;
    // Commands are keyed by name, and each command's own name must equal its key.
    for (const auto& [name, command] : feature->console->commands) {
        EXPECT_EQ(command->command, name);
        names.insert(name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"about", "clear", "help", "lsrom", "quit"}));
    // The console's output is the scene's.
    feature->console->println(u"hello");
    EXPECT_EQ(feature->consoleScene->log, std::vector<std::u16string>{u"hello"});
}

TEST(ConsoleFeatureTest, OnlyTheBackquoteCharacterTogglesAfterTheSceneBelowSawIt) {
    auto e = bootConsole();
    auto below = std::dynamic_pointer_cast<Watched>(e.qub->setScene(qub::sceneClass<Watched>()));
    const std::size_t history = e.qub->sceneHistory().size();
    const auto feature = e.feature();

    // Key code 192 going down and up does not toggle, and neither does a press of 'a'. Only a key
    // press carrying character 96, the backquote, does.
    e.qub->keyboard->keyDown(192);
    e.qub->keyboard->keyUp(192);
    e.qub->keyboard->keyPress('a');
    EXPECT_FALSE(feature->shown);
    EXPECT_EQ(e.qub->scene(), below);

    e.qub->keyboard->keyPress(96);
    EXPECT_TRUE(feature->shown);
    EXPECT_EQ(e.qub->scene(), feature->consoleScene);
    // Opening pushes the console scene onto the history, and closing returns it to its earlier
    // length.
    EXPECT_EQ(e.qub->sceneHistory().size(), history + 1);
    EXPECT_EQ(e.qub->scenes().at("qub.features.devtools.console.ConsoleScene"), feature->consoleScene);
    ASSERT_FALSE(below->keys.empty());
    // The scene below receives the backquote press before the feature switches scenes.
    EXPECT_EQ(below->keys.back(), KeyboardEvent::KEY_PRESS(96)) << "the scene below got the backquote first";

    // While the console is open, the backquote key's down and up alone leave it open.
    e.qub->keyboard->keyDown(192);
    e.qub->keyboard->keyUp(192);
    EXPECT_EQ(e.qub->scene(), feature->consoleScene);

    const std::size_t keysBelow = below->keys.size();
    e.backquote();
    EXPECT_FALSE(feature->shown);
    EXPECT_EQ(e.qub->scene(), below);
    EXPECT_EQ(e.qub->sceneHistory().size(), history);
    // backquote() sends down, press, up. The press closes the console, so the scene below gains
    // exactly the key up.
    EXPECT_EQ(below->keys.size(), keysBelow + 1) << "only the backquote's key up reached it after the close";
    EXPECT_EQ(feature->consoleScene->commandInput, u"") << "the backquote never enters the input";
    // Opening and closing leave no scene-result callback pending.
    EXPECT_EQ(e.qub->sceneResultCallbackCount(), 0u);
}

TEST(ConsoleFeatureTest, ReopensAsItWasLeft) {
    auto e = bootConsole();
    // Opens, runs about, starts typing "hal", then closes. The "f" typed while closed goes to the
    // scene below, and the console reopens with its input and log as they were.
    e.backquote();
    e.type(u"about");
    e.enter();
    e.type(u"hal");
    e.backquote();
    e.type(u"f");
    e.backquote();
    const ConsoleScene& scene = e.scene();
    EXPECT_EQ(e.qub->scene().get(), &scene);
    EXPECT_EQ(scene.commandInput, u"hal");
    EXPECT_EQ(scene.log.size(), 8u);
    EXPECT_EQ(screen(scene)[39], u">hal_");
}

TEST(ConsoleFeatureTest, TheSceneBelowStandsStillWhileTheConsoleIsOpen) {
    // The same scene run twice, 0.1 s a frame: once straight through, once with the console open for 15 frames
    // after the 5th. Its 2-second event must come on the same update of the scene, 15 frames later.
    struct Run {
        int firedOnFrame = -1;
        int firedOnUpdate = -1;
    };
    auto run = [](bool withConsole) {
        auto e = bootConsole();
        auto below = std::dynamic_pointer_cast<Watched>(e.qub->setScene(qub::sceneClass<Watched>()));
        // The cast to AudioMixerBase exposes the paused-channel list that the checks below need.
        auto& mixer = dynamic_cast<qub::audio::AudioMixerBase&>(*below->audioMixer);
        // The sound loops, so it would still be playing at every frame unless the console paused
        // it.
        const auto channel = mixer.play(e.qub->rom->audioBuffers.at("menu"), true);
        Run r;
        // Stops at the first frame on which the 2-second event has fired, or after 60 frames.
        for (int frame = 1; frame <= 60 && r.firedOnFrame < 0; ++frame) {
            // The console opens before the 6th step, so only five updates of 0.1 s have reached
            // the scene.
            if (withConsole && frame == 6) {
                e.backquote();
                EXPECT_FALSE(channel->isPlaying()) << "the sound below is paused";
                EXPECT_EQ(mixer.pausedChannels().size(), 1u);
            }
            // Frames 6 to 20 pass with the console open, 15 frames in all, and the scene still
            // shows five updates and 0.5 s of timeline time.
            if (withConsole && frame == 21) {
                EXPECT_EQ(below->updates, 5);
                EXPECT_DOUBLE_EQ(below->timeline->totalTime(), 0.5);
                e.backquote();
                EXPECT_TRUE(channel->isPlaying()) << "and resumes with the scene";
            }
            // Advances the platform by 100 ms, which is one 0.1 s frame.
            e.platform->step(100);
            if (below->firedAt >= 0) r = {frame, below->firedAt};
        }
        return r;
    };
    const Run straight = run(false);
    const Run interrupted = run(true);
    // The event must come after frame 6, or the console would not have been open before it.
    ASSERT_GT(straight.firedOnFrame, 6);
    EXPECT_EQ(interrupted.firedOnUpdate, straight.firedOnUpdate);
    EXPECT_EQ(interrupted.firedOnFrame, straight.firedOnFrame + 15);
}

TEST(ConsoleFeatureTest, NeedsTheFontFeatureBeforeIt) {
    // The console listed ahead of the font feature fails at boot, because the default font does
    // not exist yet when the console is built.
    EXPECT_EQ(qubtest::errorOf([] {
                  bootConsole(
                      qubtest::shippedRom(), 256, 320,
                      {qub::featureClass<ConsoleFeature>(), qub::featureClass<qub::features::fonts::KernalFont>()});
              }),
              "No default font");
}

} // namespace

namespace {

// The game's opening script under the console: the speech's first three changes at 60 updates a second, with
// the console open for 45 frames from frame 100 (while mission control speaks) or not at all.
TEST(ConsoleFeatureTest, OverTheGameTheScriptResumesShiftedByTheFramesItWasOpen) {
    const auto speechChanges = [](bool withConsole) {
        auto booted = qubtest::bootShipped(
            {qub::featureClass<qub::features::fonts::KernalFont>(), qub::featureClass<ConsoleFeature>()});
        qub::QUB& engine = *booted.qub;
        const auto game = std::static_pointer_cast<Game>(engine.setScene(qub::sceneClass<Game>(), nullptr, true));
        const auto& font = *engine.rom->fonts.at("russian");
        const auto& mixer = dynamic_cast<const qub::audio::AudioMixerBase&>(*game->audioMixer);
        std::vector<int> changes;
        std::u16string shown;
        for (int frame = 1; changes.size() < 3 && frame <= 1000; ++frame) {
            // A bare key press of 96, with no key down or up, is enough to toggle. It opens at
            // frame 100 and closes at 145, 45 frames later.
            if (withConsole && (frame == 100 || frame == 145)) engine.keyboard->keyPress(96);
            if (withConsole && frame == 120) {
                EXPECT_EQ(engine.scene()->className(), ConsoleScene::CLASS_NAME);
                EXPECT_FALSE(mixer.pausedChannels().empty()) << "mission control's voice is paused with the game";
                for (const auto& channel : mixer.pausedChannels()) EXPECT_FALSE(channel->isPlaying());
            }
            // Each frame is one update of 1/60 s followed by a render, so the speech row is read
            // as it was drawn.
            engine.update(1.0 / 60);
            engine.render();
            // Row 30 of the speech text is read back with the "russian" font, and each frame on
            // which it differs from the last is recorded.
            const std::u16string now = qubtest::rowText(*game->speachText, font, 30);
            if (now != shown) changes.push_back(frame);
            shown = now;
        }
        EXPECT_EQ(engine.scene(), game);
        return changes;
    };
    const auto straight = speechChanges(false);
    ASSERT_EQ(straight.size(), 3u);
    // The first change comes on frame 61, one second of updates in.
    EXPECT_EQ(straight[0], 61);
    // The first change, at 61, is before the console opens, so it stays put. The two later changes
    // shift by the 45 frames the game was paused.
    EXPECT_EQ(speechChanges(true), (std::vector<int>{straight[0], straight[1] + 45, straight[2] + 45}));
}

} // namespace
