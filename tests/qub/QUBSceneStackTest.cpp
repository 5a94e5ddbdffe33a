// The scene stack: which scenes are created, initialised, entered and left by setScene, pushScene and
// popScene, and which result callbacks run.
#include "TestEngine.hpp"

#include "qub/Error.hpp"
#include "support/Errors.hpp"

#include <gtest/gtest.h>

#include <any>
#include <functional>

using namespace qubtest;

namespace {

// Every case gets a fresh platform. The scene counters are reset so labels number from 1 (A1, B1),
// and the log is cleared after boot, so it starts with the first call the test makes.
struct Stack {
    std::shared_ptr<LogPlatform> platform = std::make_shared<LogPlatform>();
    std::unique_ptr<qub::QUB> qub;
    Stack() {
        SceneA::made = SceneB::made = SceneC::made = 0;
        qub = qub::QUB::boot(platform, smallConfig());
        platform->log.clear();
    }
    Log& log() { return platform->log; }
    // Logs the name with the result string, or with "null" when the result is empty. A non-string
    // result would make any_cast throw.
    qub::QUB::ResultCallback cb(const std::string& name) {
        return [this, name](const std::any& r) {
            log().push_back(name + "(" + (r.has_value() ? std::any_cast<std::string>(r) : "null") + ")");
        };
    }
    // Gives the label of a test scene, or the class name of any other scene, such as the splash.
    [[nodiscard]] std::string current() const {
        const auto& s = qub->scene();
        if (auto a = std::dynamic_pointer_cast<SceneA>(s)) return a->label;
        if (auto b = std::dynamic_pointer_cast<SceneB>(s)) return b->label;
        if (auto c = std::dynamic_pointer_cast<SceneC>(s)) return c->label;
        return std::string(s->className());
    }
};

// Each of these is called as A() to get the SceneClass handed to setScene and pushScene.
const auto A = qub::sceneClass<SceneA>;
const auto B = qub::sceneClass<SceneB>;
const auto C = qub::sceneClass<SceneC>;

} // namespace

// In each log, S is the splash that boot made current. history counts the scenes recorded for
// popScene to return to.
TEST(QUBSceneStackTest, CallsOfSetPushAndPop) {
    const struct {
        const char* what;
        std::function<void(Stack&)> run;
        Log log;
        std::string current;
        std::size_t history;
    } cases[] = {
        {"the first switch leaves the splash and makes the class",
         [](Stack& s) { s.qub->setScene(A()); },
         {"leave S", "new A1", "init A1", "enter A1"},
         "A1",
         1},
        {"the current scene's class again reuses it",
         [](Stack& s) {
             s.qub->setScene(A());
             // The cached A1 is left and entered again, without new or init, and is recorded in
             // the history a second time.
             s.qub->setScene(A());
         },
         {"leave S", "new A1", "init A1", "enter A1", "leave A1", "enter A1"},
         "A1",
         2},
        {"fresh makes a new one; pop brings the old object back",
         [](Stack& s) {
             s.qub->setScene(A());
             // The third argument forces a new A2 even though A1 is cached. The pop then re-enters
             // the old A1 object without making anything.
             s.qub->setScene(A(), nullptr, true);
             s.qub->popScene();
         },
         {"leave S", "new A1", "init A1", "enter A1", "leave A1", "new A2", "init A2", "enter A2", "enter A1"},
         "A1",
         1},
        {"a given object is only entered, and its class finds it later",
         [](Stack& s) {
             auto b = std::make_shared<SceneB>(*s.qub);
             // "new B1" comes before "leave S" because the test builds the object before the
             // switch. A given object is entered but never initialised.
             s.qub->setScene({}, b);
             s.qub->setScene(A());
             // setScene returns the scene it made current, here the cached b found by its class.
             EXPECT_EQ(s.qub->setScene(B()), b);
         },
         {"new B1", "leave S", "enter B1", "leave B1", "new A1", "init A1", "enter A1", "leave A1", "enter B1"},
         "B1",
         3},
        {"a given object wins over a class",
         [](Stack& s) {
             auto b = std::make_shared<SceneB>(*s.qub);
             s.qub->setScene(C(), b);
             EXPECT_EQ(s.qub->scenes().count("test.C"), 0u);
         },
         {"new B1", "leave S", "enter B1"},
         "B1",
         1},
        {"noHistory leaves without recording",
         [](Stack& s) {
             s.qub->setScene(A());
             // The fourth argument keeps A out of the history, so the pop skips back to the
             // splash.
             s.qub->setScene(B(), nullptr, false, true);
             s.qub->popScene();
         },
         {"leave S", "new A1", "init A1", "enter A1", "leave A1", "new B1", "init B1", "enter B1", "enter S"},
         "qub.extra.Splash",
         0},
        {"an overlay opened by object and closed by pop gets no leave",
         [](Stack& s) {
             s.qub->setScene(A());
             auto overlay = std::make_shared<SceneC>(*s.qub);
             s.qub->setScene({}, overlay);
             // The log has no "leave C1" before "enter A1".
             s.qub->popScene();
         },
         {"leave S", "new A1", "init A1", "enter A1", "new C1", "leave A1", "enter C1", "enter A1"},
         "A1",
         1},
        {"push then pop returns and hands over the result",
         [](Stack& s) {
             s.qub->setScene(A());
             // The pushScene arguments are class, object, fresh, noHistory and callback. The
             // callback runs with the popped value only after the earlier scene has been entered.
             s.qub->pushScene(B(), nullptr, false, false, s.cb("f"));
             s.qub->popScene(std::string("r"));
         },
         {"leave S", "new A1", "init A1", "enter A1", "leave A1", "new B1", "init B1", "enter B1", "enter A1", "f(r)"},
         "A1",
         1},
        {"push with noHistory pops to the history's last entry",
         [](Stack& s) {
             s.qub->setScene(A());
             // A is not recorded, so the pop goes to the splash, and the callback still gets "r".
             s.qub->pushScene(B(), nullptr, false, true, s.cb("f"));
             s.qub->popScene(std::string("r"));
         },
         {"leave S", "new A1", "init A1", "enter A1", "leave A1", "new B1", "init B1", "enter B1", "enter S", "f(r)"},
         "qub.extra.Splash",
         0},
        {"push with noHistory onto an empty history: pop does nothing and the callback waits",
         [](Stack& s) {
             s.qub->setScene(A(), nullptr, false, true);
             s.qub->pushScene(B(), nullptr, false, true, s.cb("f"));
             // With an empty history the pop changes nothing: B1 stays current and its callback
             // stays queued.
             s.qub->popScene(std::string("r"));
             EXPECT_EQ(s.qub->sceneResultCallbackCount(), 1u);
         },
         {"leave S", "new A1", "init A1", "enter A1", "leave A1", "new B1", "init B1", "enter B1"},
         "B1",
         0},
        {"a set after a push: pop returns to the pushed scene with the push's callback",
         [](Stack& s) {
             s.qub->setScene(A());
             s.qub->pushScene(B(), nullptr, false, false, s.cb("f"));
             // The set records B1 and queues no callback, so the pop back to B1 runs f, the push's
             // callback. The history is S, A1, B1 before the pop and S, A1 after it.
             s.qub->setScene(C());
             s.qub->popScene(std::string("r"));
         },
         {"leave S", "new A1", "init A1", "enter A1", "leave A1", "new B1", "init B1", "enter B1", "leave B1", "new C1",
          "init C1", "enter C1", "enter B1", "f(r)"},
         "B1",
         2},
        {"a push without callback keeps an empty entry that the matching pop takes",
         [](Stack& s) {
             s.qub->setScene(A());
             s.qub->pushScene(B(), nullptr, false, false, s.cb("f"));
             s.qub->pushScene(C());
             // The push of C queued an empty entry, which this pop uses up without logging. The
             // next pop, given no value, runs f with null.
             s.qub->popScene(std::string("x"));
             s.qub->popScene();
         },
         {"leave S", "new A1", "init A1", "enter A1", "leave A1", "new B1", "init B1", "enter B1", "leave B1", "new C1",
          "init C1", "enter C1", "enter B1", "enter A1", "f(null)"},
         "A1",
         1},
        {"pop on an empty history calls no waiting callback",
         [](Stack& s) {
             s.qub->setScene(A(), nullptr, false, true);
             s.qub->pushScene(B(), nullptr, false, true, s.cb("f"));
             s.qub->popScene();
             // Neither pop finds a scene to return to, so f is never called.
             s.qub->popScene();
         },
         {"leave S", "new A1", "init A1", "enter A1", "leave A1", "new B1", "init B1", "enter B1"},
         "B1",
         0},
    };
    for (const auto& c : cases) {
        Stack s;
        c.run(s);
        EXPECT_EQ(s.log(), c.log) << c.what;
        EXPECT_EQ(s.current(), c.current) << c.what;
        EXPECT_EQ(s.qub->sceneHistory().size(), c.history) << c.what;
    }
}

// A missing class, and a named class with a null factory, both throw before anything is left or
// recorded. Log, scene, history and callbacks stay as they were.
TEST(QUBSceneStackTest, NeitherClassNorObjectIsAClearErrorThatChangesNothing) {
    Stack s;
    s.qub->setScene(A());
    s.log().clear();
    EXPECT_EQ(qubtest::errorOf([&] { s.qub->setScene({}); }), "setScene needs a scene class or a scene object");
    EXPECT_THROW(s.qub->pushScene(qub::SceneClass{"test.Named", nullptr}), qub::Error);
    EXPECT_TRUE(s.log().empty());
    EXPECT_EQ(s.current(), "A1");
    EXPECT_EQ(s.qub->sceneHistory().size(), 1u);
    EXPECT_EQ(s.qub->sceneResultCallbackCount(), 0u);
}

// The history grew from 1 to 2, so A1 was recorded before the factory threw. The failing class is
// not cached.
TEST(QUBSceneStackTest, AFailingSceneConstructorLeavesThePreviousSceneCurrentAndRecorded) {
    Stack s;
    s.qub->setScene(A());
    const qub::SceneClass failing{"test.Failing",
                                  [](qub::QUB&) -> std::shared_ptr<qub::Scene> { throw qub::Error("no scene"); }};
    EXPECT_THROW(s.qub->setScene(failing), qub::Error);
    EXPECT_EQ(s.current(), "A1");
    EXPECT_EQ(s.qub->sceneHistory().size(), 2u);
    EXPECT_EQ(s.qub->scenes().count("test.Failing"), 0u);
}
