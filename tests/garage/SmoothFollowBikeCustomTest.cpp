#include <gtest/gtest.h>

#include "OrbitFixture.h"
#include "garage/SmoothFollow_BikeCustom.h"
#include "state/SharedStatics.h"

namespace rf::testing {
namespace {

class SmoothFollowBikeCustomTest : public OrbitFixture {
  protected:
    void SetUp() override {
        OrbitFixture::SetUp();
        follow = &cameraObject->addComponent<SmoothFollow_BikeCustom>();
        follow->distance = 1.2f;
        follow->height = 0.5f;
        target->transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // the part faces +x
        cameraObject->transform().setPosition({0.0f, 3.0f, 0.0f});
    }
    SmoothFollow_BikeCustom* follow = nullptr;
};

// The close-up flies from wherever it was to behind and above the part, looking at it.
TEST_F(SmoothFollowBikeCustomTest, SettlesBehindAndAboveThePartLookingAtIt) {
    follow->target = target->refAs<GameObject>();
    run(300);
    const Vec3 part = target->transform().position();
    const Transform& cam = cameraObject->transform();
    EXPECT_NEAR(cam.position().x, part.x - 1.2f, 1e-2f);
    EXPECT_NEAR(cam.position().z, part.z, 1e-2f);
    EXPECT_NEAR(cam.position().y, part.y + 0.5f, 1e-2f);
    EXPECT_NEAR(glm::dot(glm::normalize(part - cam.position()), cam.forward()), 1.0f, 1e-4f);
}

TEST_F(SmoothFollowBikeCustomTest, EasesTowardThePartInsteadOfJumping) {
    follow->target = target->refAs<GameObject>();
    run(1);
    const float heightAfterOneFrame = cameraObject->transform().position().y;
    EXPECT_NEAR(heightAfterOneFrame, 3.0f + 5.5f * 2.0f / 60.0f, 1e-3f)
        << "the height eases from 3 toward 8.5";
}

// A showroom bike never crashes: the close-up ignores the player's crash flag a level left set.
TEST_F(SmoothFollowBikeCustomTest, KeepsFollowingWhileARideLeftTheCrashFlagSet) {
    shared::Motorcycle_Controller::crashed = true;
    follow->target = target->refAs<GameObject>();
    run(300);
    EXPECT_NEAR(cameraObject->transform().position().x, target->transform().position().x - 1.2f, 1e-2f);
}

TEST_F(SmoothFollowBikeCustomTest, WithoutATargetItStaysPut) {
    run(30);
    EXPECT_EQ(cameraObject->transform().position(), Vec3(0.0f, 3.0f, 0.0f));
}

}  // namespace
}  // namespace rf::testing
