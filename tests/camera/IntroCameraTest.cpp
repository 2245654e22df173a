/*
 * Exercises the hand-over from an intro camera to the riding camera, and the component that turns
 * an object toward the player. The fixture builds an intro object whose enabler refers to an
 * animator on a second object, and each test then advances simulated time and reads back flags and
 * directions. Nothing is decided until frames run, so starting conditions are set before the first
 * one.
 */
#include <gtest/gtest.h>

#include "CameraRigFixture.h"
#include "camera/CameraaaaEnabler.h"
#include "camera/LookAtPlane.h"
#include "level/GameManager.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"

namespace rf::testing {
namespace {

class CameraIntroTest : public CameraRigFixture {
  protected:
    void SetUp() override {
        CameraRigFixture::SetUp();
        registerAnimationTypes();
        introAnimatorObject = engine.createObject("IntroPath");
        introAnimator = &introAnimatorObject->addComponent<Animator>();
        intro = engine.createObject("IntroCamera");
        enabler = &intro->addComponent<CameraaaaEnabler>();
        // The animator sits on its own object, so its enabled flag can be checked apart from the
        // intro object being switched off.
        enabler->animms = introAnimator->refAs<Animator>();
    }
    std::shared_ptr<GameObject> introAnimatorObject, intro;
    Animator* introAnimator = nullptr;
    CameraaaaEnabler* enabler = nullptr;
};

TEST_F(CameraIntroTest, FirstStartHoldsTheMainCameraOffUntilTheIntroEnds) {
    run(1);
    EXPECT_EQ(enabler->cameraaaaa.get(), rig.get());
    EXPECT_FALSE(viewCamera->enabled());
    EXPECT_FALSE(introAnimator->enabled());
    EXPECT_TRUE(intro->activeSelf());

    enabler->EnebalerMainCamera();
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_TRUE(viewCamera->enabled());
    EXPECT_TRUE(introAnimator->enabled());
    EXPECT_FALSE(intro->activeSelf());
}

TEST_F(CameraIntroTest, ReplayFromACheckpointSkipsTheIntro) {
    // Has to be set before the first frame, because the enabler makes its choice when it starts.
    GameManager::isRespawn = true;
    run(1);
    EXPECT_FALSE(intro->activeSelf());
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_TRUE(viewCamera->enabled());
    EXPECT_FALSE(introAnimator->enabled()) << "the intro's animator is not needed";
}

TEST_F(CameraIntroTest, LookAtPlaneFindsThePlayerAfterASecondAndAHalf) {
    auto watcher = engine.createObject("Heli");
    watcher->transform().setPosition({0, 10, 0});
    auto& look = watcher->addComponent<LookAtPlane>();
    // Level with the watcher and 10 along x, so facing the player means a forward of (1, 0, 0),
    // while an unturned watcher still faces +z.
    body->transform().setPosition({10, 10, 0});
    runSeconds(1.4);
    EXPECT_FALSE(look.heli);
    EXPECT_NEAR(watcher->transform().forward().z, 1.0f, 1e-4f) << "nothing to face yet";
    // Brings the total to 1.6 s, just past the 1.5 s search that 1.4 s fell short of.
    runSeconds(0.2);
    EXPECT_EQ(look.heli.get(), body);
    EXPECT_NEAR(watcher->transform().forward().x, 1.0f, 1e-4f);

    // A preset target is kept.
    auto other = engine.createObject("Watcher2");
    auto& preset = other->addComponent<LookAtPlane>();
    auto mark = engine.createObject("Mark");
    mark->transform().setPosition({0, 0, -5});
    preset.heli = mark->refAs<GameObject>();
    runSeconds(2);
    EXPECT_EQ(preset.heli.get(), mark.get());
    EXPECT_NEAR(other->transform().forward().z, -1.0f, 1e-4f);
}

TEST_F(CameraIntroTest, LookAtPlaneWaitsQuietlyWhileThereIsNoPlayer) {
    // Without its tag the body can't be found as the player, and the 3 s run goes well past the
    // search time.
    body->tag = "Untagged";
    auto watcher = engine.createObject("Heli");
    auto& look = watcher->addComponent<LookAtPlane>();
    runSeconds(3);
    EXPECT_FALSE(look.heli);
}

}  // namespace
}  // namespace rf::testing
