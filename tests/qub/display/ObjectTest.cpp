// Display objects: tree rendering order and positions, add and remove, cycles refused, and the sprite
// object's drawing and animation stepping, including frames of no duration.
#include "qub/display/Object.hpp"

#include "qub/Error.hpp"
#include "qub/display/SpriteObject.hpp"
#include "qub/graphics/Picture.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

using qub::display::FrameBuffer;
using qub::display::Object;
using qub::display::Sprite;
using qub::display::SpriteFrame;
using qub::display::SpriteObject;
using qub::test::dump;

namespace {

struct Call {
    int node;
    double x, y;
    bool operator==(const Call&) const = default;
};

std::shared_ptr<Object> recorder(std::vector<Call>& calls, int id, double x, double y) {
    auto o = std::make_shared<Object>();
    o->x = x;
    o->y = y;
    o->selfRender = [&calls, id](FrameBuffer&, double ax, double ay) { calls.push_back({id, ax, ay}); };
    return o;
}

std::shared_ptr<Sprite> frames(std::vector<int> durations) {
    auto s = std::make_shared<Sprite>(1, 1);
    for (std::size_t i = 0; i < durations.size(); ++i) s->addFrame({static_cast<std::uint8_t>(i + 1)}, durations[i]);
    return s;
}

} // namespace

TEST(Object, RendersParentsBeforeChildrenAtSummedPositions) {
    std::vector<Call> calls;
    auto root = recorder(calls, 0, 10, 20);
    auto child = recorder(calls, 1, 5, 5);
    auto grandchild = recorder(calls, 2, 1, 1);
    auto second = recorder(calls, 3, -1, 0.5);
    root->add(child);
    child->add(grandchild);
    root->add(second);
    child->visible = false; // the tree does not test it
    FrameBuffer fb(4, 4, qub::Palette());
    root->render(fb);
    const std::vector<Call> expected = {{0, 10, 20}, {1, 15, 25}, {2, 16, 26}, {3, 9, 20.5}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(grandchild->getParent(), child);
}

TEST(Object, AddAndRemove) {
    std::vector<Call> calls;
    auto a = recorder(calls, 0, 0, 0);
    auto b = recorder(calls, 1, 0, 0);
    auto stranger = recorder(calls, 2, 0, 0);
    a->add(b);
    a->add(b); // twice in the list, drawn twice
    a->remove(stranger);
    EXPECT_EQ(a->children.size(), 2u);
    stranger->parent = a;
    a->remove(stranger);
    EXPECT_FALSE(stranger->getParent());
    a->remove(b);
    EXPECT_EQ(a->children.size(), 1u);
    EXPECT_FALSE(b->getParent());
}

TEST(Object, RefusesCycles) {
    auto a = std::make_shared<Object>();
    auto b = std::make_shared<Object>();
    auto c = std::make_shared<Object>();
    auto other = std::make_shared<Object>();
    a->add(b);
    b->add(c);
    other->add(c); // c now names `other` as parent but is still in b's list
    const std::string message = "Cannot add a display object to itself or to its own descendant";
    for (const auto& [parent, child] : {std::pair{a, a}, std::pair{c, a}, std::pair{c, b}, std::pair{b, a}}) {
        EXPECT_EQ(qubtest::errorOf([&] { parent->add(child); }), message);
    }
    EXPECT_EQ(c->children.size(), 0u);
    EXPECT_EQ(a->children.size(), 1u);
    // A node shared by two parents is no cycle.
    other->add(b);
    FrameBuffer fb(2, 2, qub::Palette());
    a->render(fb);
    a->update(0.1);
}

TEST(SpriteObject, DrawsAtTheFlooredPosition) {
    auto sprite = std::make_shared<Sprite>(2, 1, std::vector<SpriteFrame>{{{1, 2}, 100}});
    struct Case {
        double x;
        double width;
        const char* picture; // 8 x 1
    };
    for (const Case& c : {Case{2.7, 2, "..12...."}, Case{-0.5, 2, "2......."}, Case{0, 5, "12121..."}}) {
        auto root = std::make_shared<Object>();
        auto object = sprite->createObject(c.x, 0);
        object->width = c.width;
        root->add(object);
        FrameBuffer fb(8, 1, qub::Palette());
        root->render(fb);
        EXPECT_EQ(dump(fb), c.picture) << c.x;
    }
}

TEST(SpriteObject, AnimationSteps) {
    auto object = std::make_shared<SpriteObject>(frames({100, 100, 100}));
    object->playing = true;
    struct Step {
        int frame;
        double time;
    };
    for (const Step& s :
         {Step{0, 0.06}, Step{0, 0.12}, Step{1, 0.08}, Step{1, 0.14}, Step{2, 0.10}, Step{2, 0.16}, Step{0, 0.12}}) {
        object->update(0.06);
        EXPECT_EQ(object->currentFrameIndex, s.frame);
        EXPECT_NEAR(object->frameTime, s.time, 1e-9);
    }
    // Paused: time stands still.
    object->playing = false;
    object->update(1);
    EXPECT_NEAR(object->frameTime, 0.12, 1e-9);

    // Backwards with loop, from frame 0: to the last frame, still playing.
    object->playing = true;
    object->animDirection = -1;
    object->currentFrameIndex = 0;
    object->frameTime = 0.1001;
    object->update(0.01);
    EXPECT_EQ(object->currentFrameIndex, 2);
    EXPECT_TRUE(object->playing);
}

TEST(SpriteObject, OneShotStopsOnce) {
    struct Case {
        int direction;
        int start;
        int end;
    };
    for (const Case& c : {Case{1, 2, 2}, Case{-1, 0, 0}}) {
        auto object = std::make_shared<SpriteObject>(frames({100, 100, 100}));
        int stops = 0;
        object->stopped = [&stops] { ++stops; };
        object->playing = true;
        object->loop = false;
        object->animDirection = c.direction;
        object->currentFrameIndex = c.start;
        object->frameTime = 0.35; // far past the duration: the end is still reached once
        object->update(0.01);
        EXPECT_EQ(stops, 1) << c.direction;
        EXPECT_EQ(object->currentFrameIndex, c.end);
        EXPECT_FALSE(object->playing);
        const double t = object->frameTime;
        object->update(0.5);
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(object->frameTime, t);
    }
    // A stopped function that starts again keeps the animation going in the same update.
    auto object = std::make_shared<SpriteObject>(frames({100, 100}));
    int stops = 0;
    object->loop = false;
    object->playing = true;
    object->currentFrameIndex = 1;
    object->frameTime = 0.35; // past the end after one step, and again after three
    object->stopped = [&] {
        ++stops;
        object->currentFrameIndex = 0;
        object->playing = stops < 2;
    };
    object->update(0);
    EXPECT_EQ(stops, 2);
    EXPECT_FALSE(object->playing);
}

TEST(SpriteObject, FramesWithoutDurationEnd) {
    // Durations of 0 or less used to step forever; each such frame now lasts one update.
    for (int duration : {0, -50}) {
        auto object = std::make_shared<SpriteObject>(frames({duration, duration, duration}));
        object->playing = true;
        object->update(0.016); // frameTime 0 is not past 0 ms, so only time passes
        const int first = object->currentFrameIndex;
        object->update(0.016);
        object->update(0.016);
        EXPECT_EQ(object->currentFrameIndex, (first + 2) % 3) << duration;
        object->loop = false;
        int stops = 0;
        object->stopped = [&stops] { ++stops; };
        for (int i = 0; i < 5; ++i) object->update(0.016);
        EXPECT_EQ(stops, 1);
        EXPECT_FALSE(object->playing);
    }
    // A time step too large for the duration to count against it does not hang either.
    auto object = std::make_shared<SpriteObject>(frames({1, 1}));
    object->playing = true;
    object->frameTime = 1e300;
    object->update(0);
    EXPECT_EQ(object->currentFrameIndex, 1);
    // An index naming no frame waits instead of reading past the frames.
    object->currentFrameIndex = 7;
    EXPECT_EQ(object->currentFrame(), nullptr);
    object->update(1);
    EXPECT_EQ(object->currentFrameIndex, 7);
    FrameBuffer fb(2, 2, qub::Palette());
    object->render(fb);
    EXPECT_EQ(dump(fb), "..|..");
}
