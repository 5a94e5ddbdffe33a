// The scene base: background index, render and update lists changed while walked, controller reads.
#include "TestEngine.hpp"

#include "qub/audio/AudioData.hpp"
#include "qub/audio/IAudioMixer.hpp"
#include "qub/input/Controller.hpp"
#include "qub/timeline/Timeline.hpp"

#include <gtest/gtest.h>

using namespace qubtest;
using qub::input::ControllerButton;

namespace {

// Members initialise in declaration order, so the platform exists before boot and the engine
// before the scene that holds a reference to it; destruction runs in reverse, scene first.
struct Booted {
    std::shared_ptr<qub::platforms::memory::MemoryPlatform> platform =
        std::make_shared<qub::platforms::memory::MemoryPlatform>();
    std::unique_ptr<qub::QUB> qub = qub::QUB::boot(platform, smallConfig());
    std::shared_ptr<qub::Scene> scene = std::make_shared<qub::Scene>(*qub);
};

// Draws one pixel of its index at its own column, and may grow the list it is drawn from.
class Dot : public qub::display::Renderable, public qub::Updateable {
  public:
    Dot(int x, int index) : x(x), index(index) {}
    int x, index;
    int updates = 0;
    std::function<void()> onRender;
    std::function<void()> onUpdate;
    // The pixel is set before onRender runs, so a callback that adds to the render list runs after
    // this item has drawn.
    void render(qub::display::FrameBuffer& fb) override {
        fb.setIndex(x, 0, index);
        if (onRender) onRender();
    }
    void update(double) override {
        ++updates;
        if (onUpdate) onUpdate();
    }
};

} // namespace

// The darkest colour is passed over and the next darkest chosen. In the third case black sits at 1
// and 0x101010 at 3. In the fourth, black is at 0 and 0x202020 at 3 counts as darker than red. An
// empty or one-colour palette gives 0.
TEST(SceneTest, BackgroundIsTheSecondDarkestColour) {
    const struct {
        std::vector<std::uint32_t> colors;
        int index;
    } cases[] = {
        {{}, 0},
        {{0x808080}, 0},
        {{0xFFFFFF, 0x000000, 0x404040, 0x101010}, 3},
        {{0x000000, 0xFF0000, 0xFFFFFF, 0x202020}, 3},
    };
    Booted b;
    for (const auto& c : cases) {
        // The palette is swapped before each Scene is made, since a scene takes its index when it
        // is constructed.
        b.qub->rom->palette = qub::Palette(c.colors);
        const qub::Scene scene(*b.qub);
        EXPECT_EQ(scene.clearColorIndex, c.index) << c.colors.size() << " colours";
        EXPECT_TRUE(scene.visible);
        EXPECT_NE(scene.audioMixer, nullptr);
    }
}

TEST(SceneTest, RenderClearsThenDrawsVisibleItemsIncludingOnesAppendedMeanwhile) {
    Booted b;
    auto& fb = *b.platform->frameBuffer;
    auto first = std::make_shared<Dot>(0, 1);
    auto hidden = std::make_shared<Dot>(1, 2);
    hidden->visible = false;
    auto late = std::make_shared<Dot>(2, 2);
    // The size check lets late join only once: after the add the list holds three, and the second
    // render finds three too.
    first->onRender = [&] {
        if (b.scene->renderList.size() == 2) b.scene->add(late);
    };
    b.scene->add(first);
    b.scene->add(hidden);
    b.scene->render(fb);
    using MFB = qub::platforms::memory::MemoryFrameBuffer;
    // One clear per render while a background index is set. The pixel checks then show first at
    // column 0, and late at column 2 even though it joined during the walk.
    EXPECT_EQ(fb.clears, 1);
    EXPECT_EQ(fb.pixel(0, 0), MFB::toARGB(0xFF0000FF));
    EXPECT_EQ(fb.pixel(1, 0), MFB::toARGB(0x202020FF)); // cleared to index 3, not drawn
    EXPECT_EQ(fb.pixel(2, 0), MFB::toARGB(0xFFFFFFFF));
    EXPECT_EQ(fb.pixel(5, 5), MFB::toARGB(0x202020FF));

    hidden->visible = true;
    // With the optional index empty, render skips the clear, which the unchanged clear count
    // shows.
    b.scene->clearColorIndex.reset();
    fb.setIndex(7, 7, 2);
    b.scene->render(fb);
    EXPECT_EQ(fb.clears, 1);
    EXPECT_EQ(fb.pixel(1, 0), MFB::toARGB(0xFFFFFFFF));
    EXPECT_EQ(fb.pixel(7, 7), MFB::toARGB(0xFFFFFFFF)); // no clearing: what was there stays
}

TEST(SceneTest, AddAndRemoveKeepBothListsInStep) {
    Booted b;
    auto& s = *b.scene;
    auto dot = std::make_shared<Dot>(0, 1);
    auto timeline = std::make_shared<qub::timeline::Timeline>();
    s.add(dot);
    EXPECT_EQ(s.renderList.size(), 1u);
    EXPECT_EQ(s.updateList.size(), 1u);
    // Here the render list grows by one and the update list by two, so one object may sit in a
    // list more than once; with a null render item only the update list grows.
    s.add(dot, dot);
    s.add(nullptr, timeline);
    EXPECT_EQ(s.renderList.size(), 2u);
    EXPECT_EQ(s.updateList.size(), 4u);
    s.update(0.5);
    // dot holds three update slots, so one pass calls it three times, and the timeline receives
    // the full 0.5.
    EXPECT_EQ(dot->updates, 3);
    EXPECT_EQ(timeline->totalTime(), 0.5);

    // remove takes out one entry per list: render goes from 2 to 1 and update from 4 to 3, leaving
    // two dot entries and the timeline.
    s.remove(dot);
    EXPECT_EQ(s.renderList.size(), 1u);
    EXPECT_EQ(s.updateList.size(), 3u);
    s.remove(nullptr, timeline);
    s.remove(nullptr, timeline); // not there any more: unchanged
    EXPECT_EQ(s.updateList.size(), 2u);
    s.remove(std::make_shared<Dot>(0, 0));
    EXPECT_EQ(s.renderList.size(), 1u);
    EXPECT_EQ(s.updateList.size(), 2u);
}

TEST(SceneTest, UpdateReachesItemsAppendedAndSurvivesItemsRemovedDuringThePass) {
    Booted b;
    auto& s = *b.scene;
    auto a = std::make_shared<Dot>(0, 1);
    auto appended = std::make_shared<Dot>(0, 1);
    // The guard lets appended join only on the first pass; removing a takes it out of both lists.
    a->onUpdate = [&] {
        if (appended->updates == 0) s.add(nullptr, appended);
        // Drops every list's hold on a while it runs; the walk holds its own.
        s.remove(a);
    };
    s.add(a);
    s.update(0.1);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(appended->updates, 0); // removing a moved appended to a's slot, already passed
    s.update(0.1);
    EXPECT_EQ(appended->updates, 1);
}

TEST(SceneTest, ButtonsAndDirectionOfPlayers) {
    Booted b;
    auto& pads = b.qub->controllers;
    // Player 1 holds LEFT and RIGTH, which cancel to x 0, plus UP for y -1; player 2 holds A, DOWN
    // and LEFT.
    pads.at(1)->push(ControllerButton::LEFT);
    pads.at(1)->push(ControllerButton::RIGTH);
    pads.at(1)->push(ControllerButton::UP);
    pads.at(2)->push(ControllerButton::A);
    pads.at(2)->push(ControllerButton::DOWN);
    pads.at(2)->push(ControllerButton::LEFT);
    const struct {
        int player;
        int x, y;
        bool a;
    } cases[] = {
        {1, 0, -1, false}, {2, -1, 1, true}, {3, 0, 0, false}, {0, 0, 0, false}, {5, 0, 0, false}, {-1, 0, 0, false},
    };
    // Players 3, 0, 5 and -1 all read as no direction with A unpressed, and nothing throws.
    for (const auto& c : cases) {
        const auto d = b.scene->dir(c.player);
        EXPECT_EQ(d.x, c.x) << c.player;
        EXPECT_EQ(d.y, c.y) << c.player;
        EXPECT_EQ(b.scene->btn(c.player, ControllerButton::A), c.a) << c.player;
    }
    // Without a player, btn and dir read player 1, the only one holding UP.
    EXPECT_TRUE(b.scene->btn(ControllerButton::UP));
    EXPECT_EQ(b.scene->dir(), (qub::input::Controller::Direction{0, -1}));
}

TEST(SceneTest, SwitchingToTheCurrentClassPausesAndResumesItsSounds) {
    auto platform = std::make_shared<LogPlatform>();
    auto q = qub::QUB::boot(platform, smallConfig());
    auto scene = q->setScene(q->mainScene);
    const qub::audio::AudioData data(1, 8000, 8, std::vector<std::uint8_t>{1});
    auto stream = data.iterator();
    // The cast succeeds since the scene's mixer is a LogMixer, which is a MemoryAudioMixer.
    auto channel = std::dynamic_pointer_cast<qub::platforms::memory::MemoryAudioChannel>(
        scene->audioMixer->play(q->createAudioBuffer(std::nullopt, stream)));
    scene->enter(); // nothing paused: changes nothing
    EXPECT_EQ(channel->resumes, 0);
    // Setting the current scene class again pauses the channel once and resumes it once, leaving
    // it playing.
    q->setScene(q->mainScene);
    EXPECT_EQ(channel->pauses, 1);
    EXPECT_EQ(channel->resumes, 1);
    EXPECT_TRUE(channel->isPlaying());
}
