// The level's trigger behaviours, each made from its content name on a trigger volume and crossed
// by tagged bodies: its start state, a tag it refuses, a tag it fires for, its effect (at once or
// after its delay) and whether the entry used it up.
#include <gtest/gtest.h>

#include "TriggerSceneKit.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsSettings.h"
#include "scripting/AnimationTriggers.h"
#include "scripting/CarryTriggers.h"
#include "scripting/ControlTriggers.h"
#include "scripting/ObjectToggles.h"
#include "scripting/SmallBehaviours.h"
#include "scripting/TutorialTriggers.h"

namespace rf::test {
namespace {

using S = TriggerScene;

// Carries one trigger behaviour through the table test: the test builds the member on a volume,
// runs setup, lets it start, rides the refused tag through and then the accepted one, and asks
// fired after each step. The setup and check functions capture nothing, so what a setup builds
// reaches its check through the scene or the shared things. The later tests build their scenes by
// hand for what a row cannot express, such as cancelled delays, the intro, the end of an animation
// or a missing reference.
struct Case {
    const char* label;
    const char* member;
    const char* refused;   // a tag the member ignores ("" when it takes any collider)
    const char* accepted;  // a tag it fires for
    bool usedUp;           // the entry deactivates the volume
    // Gives the member its references; `m` is the member.
    std::function<void(S&, Component& m)> setup;
    // True once the effect happened (so false while the start state holds).
    std::function<bool(S&)> fired;
    // Waited out after the ride has ended, so the time since the entry is about half a second
    // longer than this.
    float wait = 0.0f;  // seconds after the entry before the effect shows
};

// The fixtures' named things, reached by the checks.
struct Things {
    // A raw pointer into the current row's scene. It dangles once that scene is gone, so the table
    // test clears things before it builds the next one.
    Animator* a = nullptr;
    Animator* b = nullptr;
    // A Ref goes empty when its object is destroyed, which lets the checks tell a destroyed board
    // from a hidden one.
    Ref<GameObject> board, camera, carrier;
};
Things things;

// Records the animation in things.a, so a setup must call this before it touches things.a. The
// animation comes switched on: a row that leaves it on and checks aOn alone also proves that the
// member's start switches it off.
Animator& animA(S& s) {
    things.a = &s.animation("AnimatedA");
    return *things.a;
}
// Pass shown = false when the member's start is expected to show the board, so that the start has
// something to change.
Ref<GameObject> boardOf(S& s, bool shown = true) {
    GameObject& board = s.w.object("Board", Vec3(0.0f, 0.0f, -10.0f));
    board.setActive(shown);
    things.board = board.refAs<GameObject>();
    return things.board;
}
// Takes the scene only to fit the signature of fired. It reads things.a, so the row's setup must
// have called animA.
bool aOn(S&) {
    return things.a->enabled();
}
// An empty or destroyed reference counts as not shown, so this can be asked about a volume or a
// board that may be gone.
bool shown(const Ref<GameObject>& o) {
    return o && o->activeSelf();
}
// The throttle button stands for the whole set of driving buttons in these checks.
bool throttleShown(S& s) {
    return s.w.gm->throttleButton->activeSelf();
}
Ref<GameObject> carrierFor(S& s) {
    things.carrier = s.w.object("Carrier", Vec3(0.0f, 0.0f, 40.0f)).refAs<GameObject>();
    return things.carrier;
}
// Compares addresses, so the bike's root must hang directly under the carrier. It dereferences
// things.carrier, so it suits only rows whose setup called carrierFor.
bool carried(S& s) {
    return s.bike.root->transform().parent() == &things.carrier->transform();
}

// A cast to a reference throws std::bad_cast on a mismatch, so a content name registered to
// another class fails the test instead of handing over a null pointer.
template <class T>
T& as(Component& m) {
    return dynamic_cast<T&>(m);
}

// Built once, on the first call. A row without a setup passes nullptr there, and a row without a
// wait is checked straight after the ride.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        // ---- animation starters
        {"timed start", "EnabaleAnimationWithTime", "tyre", "Player", true,
         [](S& s, Component& m) {
             as<EnabaleAnimationWithTime>(m).anim = animA(s).refAs<Animator>();
             // The ride enters at about 0.46 s, so the animation is due at about 0.96 s, just
             // before the ride ends; the row's 0.6 s wait is margin.
             as<EnabaleAnimationWithTime>(m).timeToEnable = 0.5f;
         },
         aOn, 0.6f},
        {"timed start, controls back", "EnableAnimationWithTime", "tyre", "Player", false,
         [](S& s, Component& m) {
             as<EnableAnimationWithTime>(m).anim = animA(s).refAs<Animator>();
             as<EnableAnimationWithTime>(m).timerrr = 0.5f;
             // Hidden beforehand so that its return can be seen. The check wants the running
             // animation and the panel together, hence a wait much longer than the 0.5 s set
             // above.
             s.w.gm->HUDPanel->setActive(false);
         },
         [](S& s) { return aOn(s) && s.w.gm->HUDPanel->activeSelf(); }, 3.1f},
        {"either bike shows and starts", "EnabeleAnimation", "tyre", "AI_Bike", true,
         [](S& s, Component& m) {
             as<EnabeleAnimation>(m).anim = animA(s).refAs<Animator>();
             // The call to animA above has just filled things.a. With the object hidden, the row
             // passes only if the entry both shows it and leaves its animation on.
             things.a->gameObject().setActive(false);
         },
         [](S& s) { return aOn(s) && things.a->gameObject().activeSelf(); }},
        {"play an object's animation", "PlayAnimation", "AI_Bike", "Player", true,
         [](S& s, Component& m) {
             // This member is given the animated object and not its Animator, so it has to find
             // the animation on that object itself.
             as<PlayAnimation>(m).animatedObj = animA(s).gameObject().refAs<GameObject>();
             // Switched off here so that the start-state check holds whatever the member's start
             // does with the animation.
             things.a->setEnabled(false);
         },
         aOn},
        {"object's animation waits", "EnablEAnimator", "tyre", "Player", false,
         [](S& s, Component& m) {
             as<EnablEAnimator>(m).ObjectToAnimate = animA(s).gameObject().refAs<GameObject>();
         },
         aOn},
        {"animation waits", "GenericAnimatorEnabler", "AI_Bike", "Player", false,
         [](S& s, Component& m) { as<GenericAnimatorEnabler>(m).animatedObj = animA(s).refAs<Animator>(); },
         aOn},
        {"any collider, a wheel", "EnableAnimLevel3", "", "tyre", false,
         [](S& s, Component& m) { as<EnableAnimLevel3>(m).anim = animA(s).refAs<Animator>(); }, aOn},
        {"any collider, an untagged prop", "EnableAnimLevel3", "", "Untagged", false,
         [](S& s, Component& m) { as<EnableAnimLevel3>(m).anim = animA(s).refAs<Animator>(); }, aOn},
        {"a wheel on the log", "ANimatedLoggg", "Player", "tyre", false,
         [](S& s, Component& m) {
             as<ANimatedLoggg>(m).anim = animA(s).refAs<Animator>();
             things.a->setEnabled(false);
         },
         aOn},
        {"onto the raft", "enableRaftAnim", "tyre", "Player", false,
         [](S& s, Component& m) {
             as<enableRaftAnim>(m).anim = animA(s).refAs<Animator>();
             things.a->setEnabled(false);
         },
         aOn},
        {"two animations", "AnimaionEnablerForLevel22", "AI_Bike", "Player", false,
         [](S& s, Component& m) {
             things.b = &s.animation("AnimatedB");
             // Both references go in as one list, and the check is true only when both animations
             // run.
             as<AnimaionEnablerForLevel22>(m).anim = {animA(s).refAs<Animator>(),
                                                      things.b->refAs<Animator>()};
         },
         [](S& s) { return aOn(s) && things.b->enabled(); }},
        {"stop and camera off", "DisableAnimation", "tyre", "Player", true,
         [](S& s, Component& m) {
             as<DisableAnimation>(m).anim = animA(s).refAs<Animator>();
             things.a->setEnabled(false);  // the start switches it on
             GameObject& cam = s.w.object("SetCamera");
             // The member is handed no reference to this camera. The tag is set before the member
             // starts, so it is in place whenever the camera is looked up.
             cam.tag = "MainCamera";
             things.camera = cam.refAs<GameObject>();
         },
         [](S& s) { return !aOn(s) && !shown(things.camera); }},
        // ---- objects on, off and away
        {"shown by either bike", "OnAnObject", "tyre", "AI_Bike", false,
         [](S& s, Component& m) { as<OnAnObject>(m).objectToOn = boardOf(s); },
         [](S&) { return shown(things.board); }},
        {"hidden by the player", "OffAnObject", "AI_Bike", "Player", false,
         [](S& s, Component& m) { as<OffAnObject>(m).objectToOn = boardOf(s, false); },
         [](S&) { return !shown(things.board); }},
        {"destroyed a moment later", "DISABLEGAMEOBJECTS", "tyre", "Player", false,
         [](S& s, Component& m) { as<DISABLEGAMEOBJECTS>(m).objectToHide = boardOf(s); },
         [](S&) { return !things.board; }, kDestroyAfterPassing + 0.1f},
        {"destroyed at once", "DisableGameObjectLevel29", "tyre", "Player", false,
         [](S& s, Component& m) { as<DisableGameObjectLevel29>(m).objectToHide = boardOf(s); },
         [](S&) { return !things.board; }},
        // ---- controls
        {"control panel back, gravity normal", "EnableControls", "tyre", "Player", false,
         [](S& s, Component& m) {
             // The board begins shown and must be hidden by the same entry that brings the panel
             // back; the check also wants gravity to be exactly (0, -10, 0).
             as<EnableControls>(m).colidessss = boardOf(s);
             s.w.gm->HUDPanel->setActive(false);
         },
         [](S& s) {
             return s.w.gm->HUDPanel->activeSelf() && !shown(things.board) &&
                    PhysicsSettings::global().gravity() == Vec3(0, -10, 0);
         }},
        {"control panel off", "DisableControls", "tyre", "Player", false, nullptr,
         [](S& s) { return !s.w.gm->HUDPanel->activeSelf(); }},
        {"buttons back for a wheel", "ShowControls", "AI_Bike", "tyre", false,
         [](S& s, Component&) { s.w.gm->throttleButton->setActive(false); }, throttleShown},
        {"buttons off", "HideControl", "AI_Bike", "Player", false, nullptr,
         [](S& s) { return !throttleShown(s); }},
        {"the level drives", "EnableControlsOverride", "tyre", "Player", false, nullptr,
         [](S& s) { return s.bike.mc->is_OverrideControls; }},
        {"the player drives again", "DisableControlsOverride", "tyre", "Player", false,
         [](S& s, Component&) { s.bike.mc->is_OverrideControls = true; },
         [](S& s) { return !s.bike.mc->is_OverrideControls; }},
        {"level 11's buttons", "EnabeleButtonsLevel11", "tyre", "Player", false,
         [](S& s, Component& m) {
             // Two opposite changes from one entry: the board shown here must go and the button
             // hidden below must come back.
             as<EnabeleButtonsLevel11>(m).objss = boardOf(s);
             s.w.gm->throttleButton->setActive(false);
         },
         [](S& s) { return throttleShown(s) && !shown(things.board); }},
        // ---- the bike's fire
        {"player's fire on", "EnableFireL4", "tyre", "Player", false, nullptr,
         [](S& s) { return s.bike.mc->fireObject->activeSelf(); }},
        {"opponent's fire on", "EnableFireL4", "tyre", "AI_Bike", false, nullptr,
         [](S& s) { return s.opponent->fireObject->activeSelf() && !s.bike.mc->fireObject->activeSelf(); }},
        {"opponent's fire off", "DisableFireL4", "tyre", "AI_Bike", false,
         [](S& s, Component&) { s.opponent->fireObject->setActive(true); },
         [](S& s) { return !s.opponent->fireObject->activeSelf(); }},
        {"level 33's fire on", "EnableFireeeLevel33", "AI_Bike", "Player", false, nullptr,
         [](S& s) { return s.bike.mc->fireObject->activeSelf(); }},
        {"level 33's fire off", "DisableFireLevel33", "AI_Bike", "Player", false,
         [](S& s, Component&) { s.bike.mc->fireObject->setActive(true); },
         [](S& s) { return !s.bike.mc->fireObject->activeSelf(); }},
        // ---- the bike's feel
        {"damped after a tutorial", "AfterTutorialSetRigidbody", "tyre", "Player", true, nullptr,
         [](S& s) { return s.bike.body->drag() == 15.0f && s.bike.body->angularDrag() == 2.0f; }},
        {"own feel back", "AfterTutorialSetRigidbodyDiabale", "tyre", "Player", true,
         [](S& s, Component&) { s.bike.body->setDrag(15.0f); },
         [](S& s) { return s.bike.body->drag() == 1.0f && s.bike.body->angularDrag() == 2.5f; }},
        // ---- carrying the bike
        {"boarding stops the bike on the carrier", "MakeChild", "tyre", "Player", false,
         [](S& s, Component& m) { as<MakeChild>(m).makeChildOf = carrierFor(s); },
         [](S& s) { return carried(s) && s.w.gm->isBrakebackward && !throttleShown(s); }},
        {"arriving frees the bike on the carrier", "OnHeree", "tyre", "Player", false,
         [](S& s, Component&) {
             // Puts the bike in the state that the boarding row above checks for: on the carrier,
             // brake held, buttons hidden. The arrival must undo the last two and leave the parent
             // alone.
             s.bike.root->transform().setParent(&carrierFor(s)->transform());
             s.w.gm->isBrakebackward = true;
             s.w.gm->throttleButton->setActive(false);
         },
         [](S& s) { return carried(s) && !s.w.gm->isBrakebackward && throttleShown(s); }},
        {"getting off leaves the carrier", "UnChild", "tyre", "Player", false,
         [](S& s, Component&) {
             // Begins aboard with the brake held, as in the arrival row, but here the check wants
             // the parent gone as well.
             s.bike.root->transform().setParent(&carrierFor(s)->transform());
             s.w.gm->isBrakebackward = true;
         },
         [](S& s) { return s.bike.root->transform().parent() == nullptr && !s.w.gm->isBrakebackward; }},
    };
    return all;
}

// Each row gets a scene of its own, so nothing switched by one member can make another look as if
// it had fired.
TEST(TriggerFamily, EachMemberStartsFiresForItsTagsAndIsUsedUpOrStaysArmed) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(std::string(c.member) + ": " + c.label);
        // Drops the pointers into the previous row's scene, which has already been destroyed.
        things = {};
        S s;
        Component& member = s.volume(c.member);
        // Held as a Ref so that the volume can still be asked about after the entry, whatever the
        // member did to it.
        const Ref<GameObject> volume = member.gameObject().refAs<GameObject>();
        // Must come before the first frame, because the member's start already works on the
        // references given here.
        if (c.setup) c.setup(s, member);
        s.w.frames(1);  // the member starts
        EXPECT_FALSE(c.fired(s)) << "the start state";

        // An empty tag rides nothing, so for the rows that take any collider the next check
        // repeats the start state after the wait.
        s.rideThrough(c.refused);
        // The refused ride gets the same wait as the accepted one; otherwise a delayed effect set
        // off by the wrong tag would not have shown yet.
        s.seconds(c.wait);
        EXPECT_FALSE(c.fired(s)) << "fired for '" << c.refused << "'";
        // An assertion that ends the test, because a volume that is already used up would leave
        // the accepted ride nothing to enter.
        ASSERT_TRUE(shown(volume)) << "a refused tag used the trigger up";

        s.rideThrough(c.accepted);
        s.seconds(c.wait);
        EXPECT_TRUE(c.fired(s)) << "did not fire for '" << c.accepted << "'";
        // Checked in both directions: a volume that should stay armed fails here if the entry
        // switched it off.
        EXPECT_EQ(!shown(volume), c.usedUp);
    }
}

TEST(TriggerFamily, ItsOwnObjectIsDestroyedAMomentAfterThePlayerRidesIn) {
    S s;
    const Ref<GameObject> volume = s.volume("disableGameObject").gameObject().refAs<GameObject>();
    s.w.frames(1);
    s.rideThrough("AI_Bike");
    // Together with the rest of the crossing this is about 1.5 s after the opponent's entry, well
    // past the 0.7 s after which a wrongly accepted tag would have destroyed the volume.
    s.seconds(1.0f);
    ASSERT_TRUE(volume);
    // The crossing ends about half a second after the entry; the object goes 0.7 s after it.
    s.rideThrough("Player");
    EXPECT_TRUE(volume);
    // Brings the time since the entry to about 0.85 s, past the 0.7 s.
    s.seconds(0.3f);
    EXPECT_FALSE(volume);
}

// A pending delayed call goes with its member: destroyed before the call, nothing happens.
TEST(TriggerFamily, DestroyingAMemberCancelsItsDelayedCall) {
    {
        SCOPED_TRACE("EnabaleAnimationWithTime's OnAnim");
        S s;
        // At x = 0 the rider touches the box after 1.1 m, at about 0.12 s, so the delay begins
        // early in the ride.
        auto& m = s.volume<EnabaleAnimationWithTime>("EnabaleAnimationWithTime", 0.0f);
        Animator& a = s.animation("Bridge");
        m.anim = a.refAs<Animator>();
        m.timeToEnable = 2.0f;
        s.w.frames(1);
        s.rideThrough("Player");  // enters within the first frames; 1 s of the 2 have gone by
        // Proves that the call is pending; without this the final check would also pass if the
        // ride had set off nothing.
        ASSERT_TRUE(m.isInvoking("OnAnim"));
        // Takes the whole volume away, member included. The animation sits on another object and
        // can still be checked.
        rf::destroy(m.gameObject());
        s.seconds(2.0f);
        EXPECT_FALSE(a.enabled());
    }
    {
        SCOPED_TRACE("EnableAnimationWithTime's EnalbeAnim");
        S s;
        auto& m = s.volume<EnableAnimationWithTime>("EnableAnimationWithTime", 0.0f);
        Animator& a = s.animation("Lift");
        m.anim = a.refAs<Animator>();
        m.timerrr = 2.0f;
        s.w.frames(1);
        s.rideThrough("Player");
        // Removing the component alone must cancel the call too, although the object that carried
        // it lives on.
        rf::destroy(m);  // the behaviour alone, its object stays
        s.seconds(2.0f);
        EXPECT_FALSE(a.enabled());
    }
    {
        SCOPED_TRACE("Destroyer's Destruct");
        S s;
        GameObject& balloon = s.w.object("Balloon");
        auto& d = balloon.addComponent<Destroyer>();
        d.isDestructable = true;
        d.DestroyAfter = 1.0f;
        // Nothing rides here: the frame in which the destroyer starts is all it gets before it is
        // removed.
        s.w.frames(1);
        rf::destroy(d);
        // Longer than DestroyAfter, so a call that was still pending would have taken the balloon
        // by now.
        s.seconds(1.5f);
        EXPECT_TRUE(balloon.activeSelf()) << "the balloon went though its destroyer was gone";
    }
}

TEST(TriggerFamily, TheIntroHidesTheButtonsForItsFirstFourSecondsUnlessItGoesFirst) {
    for (bool destroyedEarly : {false, true}) {
        SCOPED_TRACE(destroyedEarly ? "destroyed after 2 s" : "left alone");
        S s;
        GameObject& intro = s.w.object("Go321");
        auto& hiding = intro.addComponent<HideandShowControls>();
        s.w.frames(1);
        EXPECT_FALSE(throttleShown(s));
        s.seconds(2.0f);
        if (destroyedEarly) rf::destroy(hiding);
        // About 3.92 s have now gone by, counting the first frame, which is just short of the 4.01
        // s.
        s.seconds(1.9f);
        EXPECT_FALSE(throttleShown(s)) << "back before 4.01 s";
        // Moves on to about 4.12 s, past the moment when the buttons are due back.
        s.seconds(0.2f);
        // Destroyed early, the behaviour takes its pending call with it and the buttons stay
        // hidden.
        EXPECT_EQ(throttleShown(s), !destroyedEarly);
    }
}

// An animation's last frame calls "OnStateExit": 4 switches the animated object off, 5 closes the
// fail panel's revive offer (its child 1) and goes on as the offer's "cancel".
TEST(TriggerFamily, TheEndOfAnAnimationSwitchesItsObjectOffOrClosesTheReviveOffer) {
    // 6 is the control value: it must change neither object and count no skip.
    for (const int value : {4, 5, 6}) {
        SCOPED_TRACE("currentAnimation " + std::to_string(value));
        S s;
        GameObject& panel = s.w.object("LevelFailedPanel");
        // Has to be created before the offer, so that the offer becomes child 1 of the panel.
        s.w.object("Options", Vec3(0.0f), &panel.transform());
        GameObject& offer = s.w.object("ReviveOffer", Vec3(0.0f), &panel.transform());
        s.w.gm->LevelFailedPanel = panel.refAs<GameObject>();
        GameObject& animated = s.w.object("Animated");
        // Made through the registry, which the scene's constructor has filled, so the scene must
        // exist first.
        std::shared_ptr<Component> made = TypeRegistry::global().find("animBehaviour")->make();
        animated.attach(made);
        dynamic_cast<animBehaviour&>(*made).currentAnimation = value;
        // The counter is static and may carry a value from earlier cases, so the check compares
        // the difference.
        const int skips = shared::GameManager::skipcount;
        // Called by name, as an animation event would; a false result means the method was not
        // found.
        ASSERT_TRUE(made->callMethod("OnStateExit"));
        EXPECT_EQ(animated.activeSelf(), value != 4);
        EXPECT_EQ(offer.activeSelf(), value != 5);
        EXPECT_EQ(shared::GameManager::skipcount, skips + (value == 5 ? 1 : 0));
    }
}

// A member whose reference is missing logs the step with its path and goes on.
TEST(TriggerFamily, AMissingReferenceIsLoggedAndTheStepSkipped) {
    S s;
    // Begins after the scene is built, so lines logged while building it are not searched.
    rf::log::Capture logs;
    // Its object reference is left unset on purpose. The scene names the volume after the
    // behaviour, so the object's path contains the name searched for below.
    Component& m = s.volume("OffAnObject");
    s.w.frames(1);
    s.rideThrough("Player");
    bool named = false;
    for (const auto& line : logs.lines())
        if (line.find("OffAnObject") != std::string::npos) named = true;
    EXPECT_TRUE(named);
    // The member got past the missing reference, and its volume was not used up by the entry.
    EXPECT_TRUE(m.gameObject().activeSelf());
}

}  // namespace
}  // namespace rf::test
