/*
 * Checks the order in which an Engine calls the lifecycle methods of components, and what can
 * still be reached after objects are disabled, destroyed, copied or carried over a scene load.
 * Recorders append to a list that the fixture owns and they reach through a global pointer. take()
 * hands out the list and empties it, so an expected list covers what happened since the last
 * take(). Frames run only when a test calls engine.frame(): lines seen before that were produced
 * at once, later ones were put off to the frame.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"

namespace rf {
namespace {

// Global because the engine and the type registry create components without knowing the fixture.
// While it is null, callbacks leave no trace.
std::vector<std::string>* journal = nullptr;

// Writes every callback it receives into the journal as "name:Callback".
class Recorder : public Behaviour {
  public:
    // Read anew at each callback. Set after addComponent(), it is too late for Awake and OnEnable,
    // which are then logged under "r"; to have them under the new label, set it before attach().
    std::string label = "r";
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void Ping() { note("Ping"); }
    static void describe(TypeBuilder<Recorder>& t) {
        t.field("label", &Recorder::label).method("Ping", &Recorder::Ping);
    }

  private:
    void note(const char* what) {
        if (journal) journal->push_back(label + ":" + what);
    }
};

// Overrides only the per-frame update, and that one privately.
class UpdateOnly : public Behaviour {
  private:
    // Access does not matter to a virtual call made through the base class, so the engine has to
    // notice and call a private override like any other.
    void Update() override {
        if (journal) journal->push_back("u:Update");
    }
};

// Inherits every step from Recorder and adds none of its own.
class QuietRecorder : public Recorder {};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerType<Recorder>("Recorder");
        journal = &log_;
    }
    // Members are destroyed in reverse order, log_ before engine. A callback made while the engine
    // goes down would write to a dead list if the pointer still led there.
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> take() {
        auto out = log_;
        log_.clear();
        return out;
    }
    Engine engine;
    std::vector<std::string> log_;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    auto o = engine.createObject("A");
    o->addComponent<Recorder>();
    // No frame has run yet, so both calls were made inside addComponent().
    EXPECT_EQ(take(), (Lines{"r:Awake", "r:OnEnable"}));
    engine.frame(0.02);
    // Start waits for the frame but comes before its first FixedUpdate. A frame of 0.02 gives one
    // fixed step throughout these tests.
    EXPECT_EQ(take(), (Lines{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

// The frame passes skip a component for the steps its type leaves alone; every step a type (or
// a type it derives from) overrides is still called, in attach order, however it was made.
TEST_F(LifecycleTest, EveryOverriddenStepIsCalledHoweverTheComponentWasMade) {
    registerType<UpdateOnly>("UpdateOnly");
    auto o = engine.createObject("A");
    o->addComponent<UpdateOnly>();
    o->addComponent<QuietRecorder>().label = "q";
    o->attach(std::make_shared<Recorder>());  // made elsewhere: called for every step
    // Made by name from the registry, so UpdateOnly must be registered first; the result is known
    // only by its base type.
    auto fromContent = TypeRegistry::global().find("UpdateOnly")->make();
    o->attach(fromContent);
    // Throws away the Awake and OnEnable lines of attaching, which still carry the default label
    // for "q".
    take();
    engine.frame(0.02);
    // The engine goes through all components for one step before it begins the next. Both
    // UpdateOnly components appear under Update and nowhere else.
    EXPECT_EQ(take(), (Lines{"q:Start", "r:Start", "q:FixedUpdate", "r:FixedUpdate", "u:Update", "q:Update",
                             "r:Update", "u:Update", "q:LateUpdate", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsAwakeOnlyWhenActivated) {
    auto parent = engine.createObject("P");
    // Done before the child exists; on an active parent the Recorder would get its Awake as soon
    // as it was added.
    parent->setActive(false);
    auto child = engine.createObject("C", &parent->transform());
    child->addComponent<Recorder>();
    engine.frame(0.02);
    EXPECT_TRUE(take().empty());
    parent->setActive(true);
    EXPECT_EQ(take(), (Lines{"r:Awake", "r:OnEnable"}));
    // Switched off again before any frame has run, so Start was never due and OnDisable is the
    // only line.
    parent->setActive(false);
    EXPECT_EQ(take(), (Lines{"r:OnDisable"}));
    engine.frame(0.02);
    EXPECT_TRUE(take().empty()) << "no per-frame calls while inactive";
}

TEST_F(LifecycleTest, DisabledBehaviourStartsWhenFirstEnabled) {
    auto o = engine.createObject("A");
    auto r = std::make_shared<Recorder>();
    // Set before attaching, to separate two conditions: Awake needs only an active object, while
    // OnEnable and Start also need the component to be enabled.
    r->setEnabled(false);
    o->attach(r);
    EXPECT_EQ(take(), (Lines{"r:Awake"}));
    engine.frame(0.02);
    EXPECT_TRUE(take().empty());
    r->setEnabled(true);
    engine.frame(0.02);
    EXPECT_EQ(take(), (Lines{"r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, CreatedDuringUpdateStartsBeforeLateUpdateOfSameFrame) {
    struct Spawner : Behaviour {
        bool done = false;
        void Update() override {
            // Spawns once. Another Recorder in the second frame would add its own lines to the
            // list.
            if (done) return;
            done = true;
            auto o = Engine::current().createObject("Spawned");
            auto r = std::make_shared<Recorder>();
            r->label = "s";
            o->attach(r);
        }
    };
    engine.createObject("A")->addComponent<Spawner>();
    engine.frame(0.02);
    // The Recorder came too late for this frame's FixedUpdate and Update, but Start is still run
    // for it ahead of LateUpdate. From the next frame on it gets the full round.
    EXPECT_EQ(take(), (Lines{"s:Awake", "s:OnEnable", "s:Start", "s:LateUpdate"}));
    engine.frame(0.02);
    EXPECT_EQ(take(), (Lines{"s:FixedUpdate", "s:Update", "s:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrame) {
    auto o = engine.createObject("A");
    auto child = engine.createObject("B", &o->transform());
    child->addComponent<Recorder>().label = "b";
    Ref<GameObject> ref(child);
    engine.frame(0.02);
    take();
    // Destroys the parent; the Recorder sits on the child and must follow.
    engine.destroy(*o);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    engine.frame(0.02);
    // The doomed object still takes part in the whole frame, and OnDisable comes before OnDestroy.
    // Start is absent because it ran in the first frame.
    EXPECT_EQ(take(), (Lines{"b:FixedUpdate", "b:Update", "b:LateUpdate", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_FALSE(ref);
    // A Ref to a destroyed object tests as false, and using it throws instead of reading a dead
    // object.
    EXPECT_THROW(ref->name, NullReferenceError);
    EXPECT_EQ(engine.find("B"), nullptr);
}

// What a behaviour that runs after the destroying one still sees of the destroyed object, in
// its Update, in a delayed call and in its LateUpdate.
struct Sighting {
    bool found = false;
    bool tagged = false;
    bool component = false;
    bool ofType = false;
    bool ref = false;
    // Lets whole lists of sightings be compared at once.
    bool operator==(const Sighting&) const = default;
};

// Adds three sightings in a frame: from Update, from the call that Update schedules, and from
// LateUpdate.
class Looker : public Behaviour {
  public:
    Ref<GameObject> target;
    std::vector<Sighting> seen;
    void Update() override {
        look();
        // The method is looked up by the name given in describe(), so Looker must be registered. A
        // delay of zero still does not run it on the spot.
        invoke("Look", 0.0f);
    }
    void LateUpdate() override { look(); }
    void look() {
        Engine& e = Engine::current();
        Sighting s;
        GameObject* found = e.find("Crate");
        s.found = found != nullptr;
        // An unknown tag would throw, so null here means a known tag that no object carries.
        s.tagged = e.findWithTag("Finish") != nullptr;
        s.component = found && found->getComponent<Recorder>() != nullptr;
        s.ofType = !e.findObjectsOfType<Recorder>().empty();
        s.ref = static_cast<bool>(target);
        seen.push_back(s);
    }
    static void describe(TypeBuilder<Looker>& t) { t.method("Look", &Looker::look); }
};

TEST_F(LifecycleTest, DestroyedObjectCanStillBeFoundUntilTheFrameEnds) {
    // Waits until armed, so that a first frame can get every Start out of the way.
    struct Destroyer : Behaviour {
        bool armed = false;
        void Update() override {
            if (!armed) return;
            armed = false;
            if (GameObject* crate = GameObject::find("Crate")) rf::destroy(*crate);
        }
    };
    registerType<Looker>("Looker");
    auto crate = engine.createObject("Crate");
    crate->tag = "Finish";
    crate->addComponent<Recorder>().label = "crate";
    // Created before the Looker, so its Update runs first and the Looker's own Update already
    // looks at a destroyed crate.
    auto& destroyer = engine.createObject("Destroyer")->addComponent<Destroyer>();
    auto& looker = engine.createObject("Looker")->addComponent<Looker>();
    looker.target = Ref<GameObject>(crate);
    engine.frame(0.02);
    take();
    looker.seen.clear();

    destroyer.armed = true;
    engine.frame(0.02);
    // One flag for each way of reaching the crate: by name, by tag, by component, by type and
    // through the Ref.
    const Sighting all{true, true, true, true, true};
    EXPECT_EQ(looker.seen, (std::vector<Sighting>{all, all, all})) << "Update, delayed call, LateUpdate";
    EXPECT_EQ(take(), (Lines{"crate:FixedUpdate", "crate:Update", "crate:LateUpdate", "crate:OnDisable",
                             "crate:OnDestroy"}));

    looker.seen.clear();
    // Only now, with the destroying frame over, do all five ways fail together.
    engine.frame(0.02);
    const Sighting none{};
    EXPECT_EQ(looker.seen, (std::vector<Sighting>{none, none, none}));
    EXPECT_THROW(looker.target->name, NullReferenceError);
}

TEST_F(LifecycleTest, DestroyedComponentStaysOnItsObjectUntilTheFrameEnds) {
    struct Remover : Behaviour {
        bool armed = false;
        bool seenAfter = false;
        void Update() override {
            if (!armed) return;
            armed = false;
            // Destroys the component alone; its object lives on and is asked for it again right
            // away.
            gameObject().getComponent<Recorder>()->destroy();
            seenAfter = gameObject().getComponent<Recorder>() != nullptr;
        }
    };
    auto o = engine.createObject("A");
    o->addComponent<Recorder>();
    auto& remover = o->addComponent<Remover>();
    engine.frame(0.02);
    take();
    remover.armed = true;
    engine.frame(0.02);
    EXPECT_TRUE(remover.seenAfter);
    // Recorder was attached before Remover, so its Update had already run. LateUpdate still comes
    // after the destruction, because removal waits for the end of the frame.
    EXPECT_EQ(take(), (Lines{"r:FixedUpdate", "r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
    EXPECT_TRUE(engine.findObjectsOfType<Recorder>().empty());
}

TEST_F(LifecycleTest, ErrorInOneUpdateDoesNotStopTheOthers) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    auto bad = engine.createObject("Bad");
    // Bad is created first, so the exception is thrown before Good has had its Update.
    bad->addComponent<Thrower>();
    engine.createObject("Good")->addComponent<Recorder>();
    log::Capture capture;
    engine.frame(0.02);
    EXPECT_EQ(take(),
              (Lines{"r:Awake", "r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    EXPECT_TRUE(capture.contains("Bad")) << "the log line names the object";
    EXPECT_TRUE(capture.contains("boom"));
}

TEST_F(LifecycleTest, FailedGroupInsideACallbackIsLoggedWithTheObjectAndTheCallbackGoesOn) {
    struct Spawner : Behaviour {
        bool finished = false;
        void Update() override {
            // An exception inside the group is logged under the name given here and goes no
            // further, so the next statement still runs.
            guarded("spawn bike", [] { throw std::runtime_error("no template"); });
            finished = true;
        }
    };
    registerType<Spawner>("Spawner");
    auto level = engine.createObject("Level");
    auto& spawner = engine.createObject("Start", &level->transform())->addComponent<Spawner>();
    log::Capture capture;
    engine.frame(0.02);
    EXPECT_TRUE(spawner.finished);
    // The line is made up of the object's path, the registered type name, the running callback,
    // the group's name and the text of the exception.
    EXPECT_TRUE(capture.contains("in Level/Start.Spawner.Update: spawn bike: no template"));
}

TEST_F(LifecycleTest, InstantiatedCopyPointsIntoItself) {
    // One reference leads inside the copied object, the other to something outside it; copying has
    // to treat them differently.
    struct Holder : Behaviour {
        Ref<GameObject> target;
        Ref<GameObject> outside;
        static void describe(TypeBuilder<Holder>& t) {
            t.field("target", &Holder::target).field("outside", &Holder::outside);
        }
    };
    registerType<Holder>("Holder");
    auto scenery = engine.createObject("Scenery");
    auto proto = engine.createObject("Bike");
    auto wheel = engine.createObject("Wheel", &proto->transform());
    auto& h = proto->addComponent<Holder>();
    h.target = Ref<GameObject>(wheel);
    h.outside = Ref<GameObject>(scenery);
    auto copy = engine.instantiate(*proto, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
    EXPECT_EQ(copy->name, "Bike(Clone)");
    auto* ch = copy->getComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    // Moved over to the copy's own Wheel, while the outside reference below still leads to the one
    // Scenery.
    EXPECT_EQ(ch->target.get(), &copy->transform().child(0).gameObject());
    EXPECT_EQ(ch->outside.get(), scenery.get());
    // The Wheel sits at 0 relative to its parent, so its world position is 5 + 0.
    EXPECT_FLOAT_EQ(copy->transform().child(0).position().x, 5.0f);
}

TEST_F(LifecycleTest, FindSeesOnlyActiveObjectsAndUnknownTagThrows) {
    auto a = engine.createObject("Main Camera");
    a->tag = "MainCamera";
    auto b = engine.createObject("Hidden");
    b->setActive(false);
    EXPECT_EQ(engine.find("Main Camera"), a.get());
    EXPECT_EQ(engine.find("Hidden"), nullptr);
    EXPECT_EQ(engine.findWithTag("MainCamera"), a.get());
    // An unknown tag is an error, unlike a known one without an object, so a misspelt tag is not
    // taken for an absent object.
    EXPECT_THROW(engine.findWithTag("NoSuchTag"), std::invalid_argument);
    auto c = engine.createObject("Leaf", &a->transform());
    EXPECT_EQ(engine.find("Main Camera/Leaf"), c.get());
    // Main Camera is at the top level, so the path gives the same object with and without the
    // leading slash.
    EXPECT_EQ(engine.find("/Main Camera/Leaf"), c.get());
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneLoads) {
    // Each scene gets one object named after its index, so the tests below can tell which scene is
    // present.
    engine.setSceneBuilder(
        [](Engine& e, int index) {
            e.createObject("Scene" + std::to_string(index));
            return true;
        },
        3);
    // Builds the scene at once, whereas loadScene() below only asks for it.
    engine.loadSceneNow(0);
    auto keeper = engine.createObject("Keeper");
    engine.dontDestroyOnLoad(*keeper);
    engine.loadScene(1);
    EXPECT_NE(engine.find("Scene0"), nullptr) << "a load completes at the end of the frame";
    engine.frame(0.02);
    EXPECT_EQ(engine.find("Scene0"), nullptr);
    EXPECT_NE(engine.find("Scene1"), nullptr);
    EXPECT_NE(engine.find("Keeper"), nullptr);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    auto op = engine.loadSceneAsync(2);
    // The asynchronous load needs two frames here: it is still unfinished after the first and done
    // after the second.
    engine.frame(0.02);
    EXPECT_FALSE(op->isDone);
    engine.frame(0.02);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(engine.find("Scene2"), nullptr);
}

}  // namespace
}  // namespace rf
