// Ray casts: nearest hit within the length, triggers, layer masks, rays that start inside.
#include "platform/physics/PhysicsTestScene.h"

namespace rf::test {
namespace {

// Casts rays at a row of boxes and checks which collider is reported, at what distance, and which
// settings filter it out. The fixture places two solid boxes and a trigger along x, and the tests
// start their rays at chosen points on that line or add objects of their own. Most query straight
// after setup, since new colliders can be hit without a step, but a changed layer needs one first.
class PhysicsRaycast : public PhysicsScene {
  protected:
    // Boxes standing on the x axis at x = 3 and x = 6 (faces at 2.5 and 5.5), a trigger at x = 9.
    void SetUp() override {
        PhysicsScene::SetUp();
        box("Near", Vec3(3.0f, 0.0f, 0.0f), Vec3(1.0f));
        box("Far", Vec3(6.0f, 0.0f, 0.0f), Vec3(1.0f));
        GameObject& zone = box("Zone", Vec3(9.0f, 0.0f, 0.0f), Vec3(1.0f));
        zone.getComponent<BoxCollider>()->setIsTrigger(true);
    }
};

TEST_F(PhysicsRaycast, ReportsTheNearestColliderAndMissesBeyondTheLength) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), hit, 10.0f));
    EXPECT_EQ(hit.gameObject->name, "Near");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    // With no body on the box, the hit carries the collider's own transform.
    EXPECT_EQ(hit.transform, &hit.gameObject->transform());
    // Ends 0.1 short of the near face at 2.5.
    EXPECT_FALSE(Physics::raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), 2.4f));
    EXPECT_TRUE(Physics::raycast(Vec3(0.0f), Vec3(2.0f, 0.0f, 0.0f), 2.6f));  // direction need not be unit
}

// The ray starts at the centre of Near, so the first face it can report is Far's at 5.5, which is
// 2.5 away.
TEST_F(PhysicsRaycast, RayStartingInsideAColliderDoesNotReportIt) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(3.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), hit, 10.0f));
    EXPECT_EQ(hit.gameObject->name, "Far");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(PhysicsRaycast, TriggersAreHitUnlessTheQueryOrTheSettingsSayOtherwise) {
    RaycastHit hit;
    // Starts past Far, which ends at 6.5, so the trigger's face at 8.5 is the first thing ahead.
    const Vec3 origin(7.0f, 0.0f, 0.0f), right(1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(Physics::raycast(origin, right, hit, 5.0f));
    EXPECT_EQ(hit.gameObject->name, "Zone");
    EXPECT_FALSE(Physics::raycast(origin, right, 5.0f, Physics::kDefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
    // Changes the global default, which the per-query argument below still overrides. The
    // fixture's TearDown restores it for later tests.
    PhysicsSettings::global().setQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::raycast(origin, right, 5.0f));
    EXPECT_TRUE(Physics::raycast(origin, right, 5.0f, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
}

TEST_F(PhysicsRaycast, LayerMaskSelectsColliders) {
    engine.find("Near")->layer = 2;  // "Ignore Raycast"; object layers are read at the next step
    steps(1);
    const Vec3 origin(0.0f), right(1.0f, 0.0f, 0.0f);
    RaycastHit hit;
    // The default mask leaves out layer 2, so the ray passes through Near.
    ASSERT_TRUE(Physics::raycast(origin, right, hit, 10.0f));
    EXPECT_EQ(hit.gameObject->name, "Far");
    ASSERT_TRUE(Physics::raycast(origin, right, hit, 10.0f, LayerMask::getMask({"Ignore Raycast"})));
    EXPECT_EQ(hit.gameObject->name, "Near");
    // Nothing in the scene is on layer 3.
    EXPECT_FALSE(Physics::raycast(origin, right, 10.0f, 1u << 3));
    // The layer matrix does not filter rays.
    Physics::ignoreLayerCollision(0, 0);
    Physics::ignoreLayerCollision(0, 2);
    EXPECT_TRUE(Physics::raycast(origin, right, 10.0f, Physics::kAllLayers));
}

// The hit names the child as game object, but its transform is that of the object holding the
// body. The wheel's position is in world space, so its top is at y = 10.5, which is 9.5 below the
// ray's origin.
TEST_F(PhysicsRaycast, HitOnABodysChildColliderGivesTheBodysTransform) {
    GameObject& bike = object("Bike", Vec3(0.0f, 10.0f, 0.0f));
    Rigidbody& rb = bike.addComponent<Rigidbody>();
    rb.setIsKinematic(true);
    GameObject& wheel = object("Wheel", Vec3(1.0f, 10.0f, 0.0f), &bike.transform());
    wheel.addComponent<SphereCollider>().setRadius(0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(1.0f, 20.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), hit, 20.0f));
    EXPECT_EQ(hit.gameObject, &wheel);
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_EQ(hit.transform, &bike.transform());
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsRaycast, TerrainMeshIsHitFromItsFrontSide) {
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    mesh->indices = {0, 2, 1, 0, 3, 2};  // counter-clockwise seen from above
    GameObject& ground = object("Terrain", Vec3(20.0f, 0.0f, 0.0f));
    ground.addComponent<MeshCollider>().setMesh(mesh);
    EXPECT_TRUE(Physics::raycast(Vec3(20.0f, 3.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 5.0f));
    // From below, the ray meets the back of the triangles and passes through.
    EXPECT_FALSE(Physics::raycast(Vec3(20.0f, -3.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), 5.0f));
}

// A zero direction, a negative length and a NaN origin must each give a plain miss. The second ray
// points straight at Near, so only its length keeps it from hitting.
TEST_F(PhysicsRaycast, DegenerateRaysMissQuietly) {
    EXPECT_FALSE(Physics::raycast(Vec3(0.0f), Vec3(0.0f), 10.0f));
    EXPECT_FALSE(Physics::raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), -1.0f));
    EXPECT_FALSE(Physics::raycast(Vec3(NAN, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), 10.0f));
}

}  // namespace
}  // namespace rf::test
