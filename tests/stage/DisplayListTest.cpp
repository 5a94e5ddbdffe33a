// The display model: listener order under change, the tree's stage links, and stage-to-local mapping.
#include "stage/Bitmap.hpp"
#include "stage/EventDispatcher.hpp"
#include "stage/Sprite.hpp"
#include "stage/Stage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace stage {
namespace {

TEST(EventDispatcherTest, ListenersAddedOrRemovedDuringDispatch) {
    EventDispatcher d;
    std::vector<std::string> calls;
    int second = 0;
    // The lambda captures second by reference, so by the time it runs, second holds the id
    // returned on the next line rather than its initial 0.
    d.addEventListener("tick", [&](const Event&) {
        calls.push_back("first");
        // Appended now, reached in the same pass; the second one is removed before its turn.
        d.addEventListener("tick", [&](const Event&) { calls.push_back("late"); });
        d.removeEventListener("tick", second);
    });
    second = d.addEventListener("tick", [&](const Event&) { calls.push_back("second"); });
    d.addEventListener("other", [&](const Event&) { calls.push_back("other"); });
    // The result is true for a type with listeners and false for a type nobody registered. A
    // listener on another type ("other") is neither called nor lost.
    EXPECT_TRUE(d.dispatchEvent(Event{"tick"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
    EXPECT_FALSE(d.dispatchEvent(Event{"none"}));
    EXPECT_TRUE(d.hasEventListener("other"));
}

TEST(EventDispatcherTest, ListenerMayRemoveItself) {
    EventDispatcher d;
    int id = 0;
    int count = 0;
    // The lambda reads id by reference when it runs, after the assignment, so it removes exactly
    // itself. The second dispatch then finds no listener and count stays 1.
    id = d.addEventListener("e", [&](const Event&) {
        ++count;
        d.removeEventListener("e", id);
    });
    d.dispatchEvent(Event{"e"});
    d.dispatchEvent(Event{"e"});
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(d.hasEventListener("e"));
}

TEST(DisplayListTest, ChildrenFollowTheStage) {
    Stage stage;
    auto doc = std::make_shared<Sprite>();
    auto bmp = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4));
    doc->addChild(bmp);
    // A child's stage link is null until an ancestor joins the stage. Adding doc then sets it on
    // doc and on bmp below it.
    EXPECT_EQ(bmp->stage(), nullptr);
    stage.addChild(doc);
    EXPECT_EQ(doc->stage(), &stage);
    EXPECT_EQ(bmp->stage(), &stage);
    // The stage reports itself as its own stage.
    EXPECT_EQ(stage.stage(), &stage);
    EXPECT_EQ(stage.getChildAt(0), doc);
    EXPECT_EQ(stage.getChildAt(1), nullptr);
    // An index past the end or below zero gives nullptr rather than throwing.
    EXPECT_EQ(stage.getChildAt(-1), nullptr);

    // Moving a child to another container takes it out of the first.
    auto other = std::make_shared<Sprite>();
    other->addChild(bmp);
    EXPECT_EQ(doc->numChildren(), 0);
    EXPECT_EQ(bmp->stage(), nullptr);
}

TEST(DisplayListTest, RefusesCycles) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    a->addChild(b);
    // b is already a's child, so putting a under b would close a cycle. Adding a container to
    // itself, or adding null, is refused the same way.
    EXPECT_THROW(b->addChild(a), qub::Error);
    EXPECT_THROW(a->addChild(a), qub::Error);
    EXPECT_THROW(a->addChild(nullptr), qub::Error);
}

TEST(DisplayListTest, SizeAndGlobalToLocal) {
    Stage stage;
    auto doc = std::make_shared<Sprite>();
    doc->x = 10;
    stage.addChild(doc);
    auto bmp = std::make_shared<Bitmap>(std::make_shared<BitmapData>(256, 320));
    doc->addChild(bmp);
    // setWidth and setHeight derive the scale from the content size: 480/256 = 1.875 and 600/320 =
    // 1.875.
    bmp->setWidth(480);
    bmp->setHeight(600);
    bmp->x = 150;
    EXPECT_DOUBLE_EQ(bmp->scaleX, 1.875);
    EXPECT_DOUBLE_EQ(bmp->width(), 480);
    // x: 640 minus doc.x 10 minus bmp.x 150 gives 480, and 480/1.875 = 256. y: 300/1.875 = 160.
    // localToGlobal maps the result back exactly.
    const Point p = bmp->globalToLocal({640, 300});
    EXPECT_DOUBLE_EQ(p.x, 256);
    EXPECT_DOUBLE_EQ(p.y, 160);
    const Point q = bmp->localToGlobal({256, 160});
    EXPECT_DOUBLE_EQ(q.x, 640);
    EXPECT_DOUBLE_EQ(q.y, 300);

    // An object without content has nothing to scale: its scale stays finite.
    Bitmap empty;
    empty.setWidth(100);
    EXPECT_DOUBLE_EQ(empty.scaleX, 1.0);
}

} // namespace
} // namespace stage
