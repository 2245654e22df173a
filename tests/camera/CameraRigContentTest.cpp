/*
 * Builds the shipped CameraRig template in a bare engine and checks the tag, values and nesting
 * that camera code depends on. Types are registered and the library index loaded before the
 * template is fetched and instantiated. The walk then goes from the root to its first child and on
 * to that child's first child.
 */
#include <gtest/gtest.h>

#include "camera/CameraaaaEnabler.h"
#include "camera/SmoothFollow.h"
#include "game/GameRuntime.h"
#include "platform/animation/Animator.h"
#include "platform/animation/CameraShaker.h"
#include "platform/audio/AudioListener.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/Camera.h"
#include "state/Statics.h"

namespace rf {
namespace {

// The shipped camera rig has the shape the level, rider and bike logic rely on.
TEST(CameraRigContent, ShapeOfTheShippedRig) {
    resetAllStatics();
    registerAllTypes();
    Engine engine;
    ContentLibrary library;
    library.loadIndex();
    std::shared_ptr<GameObject> prototype = library.templateObject("CameraRig");
    ASSERT_TRUE(prototype);
    auto rig = engine.instantiate(*prototype, Vec3(0), Quat(1, 0, 0, 0));

    EXPECT_EQ(rig->tag, "MainCamera");
    auto* follow = rig->getComponent<SmoothFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->distance, 7.5f);
    EXPECT_EQ(follow->height, 1.5f);
    EXPECT_NE(rig->getComponent<Camera>(), nullptr) << "the root's own camera, switched off after start";

    auto* animator = rig->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // Each flag is written and read back, so the check does not depend on its value at rest.
    for (const char* flag : {"cam", "speedIncrease", "breakPressed"}) {
        animator->setBool(flag, true);
        EXPECT_TRUE(animator->getBool(flag)) << flag;
    }
    EXPECT_GE(animator->layerCount(), 2) << "layer 1 is switched off while a camera zone of the rider runs";

    Transform& offset = rig->transform().child(0);
    EXPECT_NE(offset.gameObject().getComponent<AudioListener>(), nullptr);
    GameObject& view = offset.child(0).gameObject();
    // Root and grandchild both carry a Camera, so the lookup has to skip the root's and return the
    // inner one, which SmoothFollow must also hold as childCamera.
    Camera* rendering = rigRenderingCamera(*rig);
    ASSERT_NE(rendering, nullptr);
    EXPECT_EQ(rendering, view.getComponent<Camera>());
    EXPECT_EQ(follow->childCamera.get(), rendering);
    EXPECT_NE(view.getComponent<CameraShaker>(), nullptr);
    resetAllStatics();
}

}  // namespace
}  // namespace rf
