// Physics cost of a riding scene: a bike of five bodies kept in the x-y plane, a ten-part rider
// on joints, a terrain of 4,000 triangles, 20 trigger volumes and 30 loose props.
//
//   PhysicsStep/<rider>/<props>: microseconds per physics step (one frame of 0.02 s, which also
//   runs the bike's speed controller and its two ground rays);
//   WorldBuild: building the whole scene into a fresh engine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace rf {
namespace {

// Bike parts and rider parts sit on two layers of their own so that buildScene can switch off
// bike-to-bike and bike-to-rider contacts without touching any other pair.
constexpr int kMotorcycle = 8;
constexpr int kRagdoll = 9;

// Three waves summed, so the height stays within 0.5 + 0.2 + 0.08 = 0.78 m of zero. The mesh, the
// start heights, the props and the rider's slope all use this one function; changing the ground
// anywhere else would put them out of step.
float groundHeight(float x) {
    return 0.5f * std::sin(x * 0.05f) + 0.2f * std::sin(x * 0.31f) + 0.08f * std::sin(x * 1.7f);
}

// 1000 m of bumpy track, 8 m wide: 2000 segments of two triangles.
std::shared_ptr<PhysicsMesh> terrainMesh() {
    auto mesh = std::make_shared<PhysicsMesh>();
    constexpr int kSegments = 2000;
    for (int i = 0; i <= kSegments; ++i) {
        // The track runs from x = -20 to x = 980, so there is ground behind the bike, which starts
        // at 0. The loop includes kSegments itself: 2,000 segments need 2,001 rows of two
        // vertices.
        const float x = -20.0f + i * 0.5f;
        mesh->vertices.push_back({x, groundHeight(x), -4.0f});
        mesh->vertices.push_back({x, groundHeight(x), 4.0f});
    }
    for (uint32_t i = 0; i < kSegments; ++i) {
        // Row i holds vertices 2i (z = -4) and 2i + 1 (z = 4). Segment 0 gives triangles 0,1,2 and
        // 1,3,2; both wind the same way, with the cross product of their edges pointing up, so the
        // surface faces the bike.
        const uint32_t a = 2 * i;
        mesh->indices.insert(mesh->indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    return mesh;
}

int triggerCount = 0;  // zone entries, reported per benchmark run
class ZoneCounter : public Behaviour {
  public:
    // Counts calls, not zones: several colliders of the bike crossing one zone can add more than
    // one.
    void OnTriggerEnter(Collider&) override { ++triggerCount; }
};

// Drives the rear wheel toward 6 m/s and keeps the frame roughly level, like the game's controller.
class Rider : public Behaviour {
  public:
    // These pointers own nothing. buildScene must fill the three bodies before the first step,
    // because FixedUpdate uses them unchecked; hips stays null when the scene has no rider.
    Rigidbody* frame = nullptr;
    Rigidbody* rearWheel = nullptr;
    Rigidbody* frontWheel = nullptr;
    ConfigurableJoint* hips = nullptr;
    int grounded = 0;

    void FixedUpdate() override {
        // Down is taken from the frame, not the world, so the ground rays tilt with the bike.
        const Vec3 down = -frame->transform().up();
        grounded += Physics::raycast(frontWheel->transform().position(), down, 1.5f);
        grounded += Physics::raycast(rearWheel->transform().position(), down, 0.5f);
        // Proportional control with a cap: at rest the error is 6, 6 * 4 = 24 is clamped to 8, and
        // full torque lasts until 4 m/s. At 5 m/s the torque is -4; above 6 m/s the sign flips and
        // the wheel is slowed. Negative z torque rolls the wheel toward +x.
        const float error = 6.0f - frame->velocity().x;
        rearWheel->addTorque(Vec3(0.0f, 0.0f, -std::clamp(error * 4.0f, -8.0f, 8.0f)));
        // Angles above 180 are brought to the negative side. A pitch of 350 becomes -10, so on
        // flat ground the correction below is +4 rather than -140, and the frame turns back the
        // short way.
        float pitch = frame->transform().eulerAngles().z;
        if (pitch > 180.0f) pitch -= 360.0f;
        // The two samples are 1 m apart, so their difference already is the gradient and needs no
        // division. A rise of 0.1 m gives about 5.7 degrees.
        const float x = frame->transform().position().x;
        const float slope = std::atan((groundHeight(x + 0.5f) - groundHeight(x - 0.5f))) * math::kRad2Deg;
        // Works like a spring of 0.4 per degree between the pitch and the slope; the angular drag
        // set on the frame in buildScene damps it.
        frame->addTorque(Vec3(0.0f, 0.0f, (slope - pitch) * 0.4f));
        // The hips sway at half a cycle per second: a full swing takes 100 steps of 0.02 s, with
        // the first peak of 0.1 at step 25. The peak stays inside the joint's 0.2 limit, and the
        // moving target keeps the drive working. The 0.02 must match the step the benchmarks pass
        // to frame().
        if (hips) hips->setTargetPosition(Vec3(0.1f * std::sin(0.5f * steps_ * 0.02f * 6.283f), 0.0f, 0.0f));
        ++steps_;
    }

  private:
    int steps_ = 0;
};

// The engine owns the objects; rider points into them and is valid only while the engine lives.
struct Scene {
    std::unique_ptr<Engine> engine;
    Rider* rider = nullptr;
};

// Returns a plain reference after its own handle is gone, so it relies on the engine to keep the
// object.
GameObject& make(Engine& e, const std::string& name, const Vec3& at, int layer = 0) {
    auto o = e.createObject(name);
    o->transform().setPosition(at);
    o->layer = layer;
    return *o;
}

Rigidbody& body(GameObject& o, float mass) {
    Rigidbody& rb = o.addComponent<Rigidbody>();
    rb.setMass(mass);
    return rb;
}

// Equal limits mean no limits, so the default gives a free hinge, as the wheels need, and passing
// equal values cannot lock one. The anchor is in the space of o, and the z axis matches the plane
// the bike rides in.
HingeJoint& hinge(GameObject& o, Rigidbody* to, const Vec3& anchor, float lo = 0, float hi = 0) {
    HingeJoint& j = o.addComponent<HingeJoint>();
    j.setConnectedBody(to->refAs<Rigidbody>());
    j.setAnchor(anchor);
    j.setAxis(Vec3(0.0f, 0.0f, 1.0f));
    if (lo != hi) {
        j.setUseLimits(true);
        j.setLimits({lo, hi});
    }
    return j;
}

// A sprung slider along the part's own y axis, everything else locked.
ConfigurableJoint& suspension(GameObject& o, Rigidbody* to) {
    ConfigurableJoint& j = o.addComponent<ConfigurableJoint>();
    j.setConnectedBody(to->refAs<Rigidbody>());
    j.setXMotion(ConfigurableJointMotion::Locked);
    // Only y may move, within the limit below, and the y drive supplies the springing. Locking the
    // three rotations keeps the arm or fork in line with the frame.
    j.setYMotion(ConfigurableJointMotion::Limited);
    j.setZMotion(ConfigurableJointMotion::Locked);
    j.setAngularXMotion(ConfigurableJointMotion::Locked);
    j.setAngularYMotion(ConfigurableJointMotion::Locked);
    j.setAngularZMotion(ConfigurableJointMotion::Locked);
    j.setLinearLimit(0.12f);
    j.setYDrive({600.0f, 30.0f, kInfinity});
    return j;
}

// The axis picks the capsule's long side: 0 for x, 1 for y, 2 for z. The joint anchors in
// buildScene lie along that side at about half the height, so a change of height or axis must be
// carried over to them.
GameObject& capsule(Engine& e, const std::string& name, const Vec3& at, float radius, float height, int axis,
                    float mass) {
    GameObject& o = make(e, name, at, kRagdoll);
    CapsuleCollider& c = o.addComponent<CapsuleCollider>();
    c.setRadius(radius);
    c.setHeight(height);
    c.setDirection(axis);
    body(o, mass).setDrag(0.1f);
    return o;
}

Scene buildScene(bool withRider, bool withProps) {
    // The physics settings are global and outlive an engine, so a scene starts by clearing
    // whatever an earlier run left.
    PhysicsSettings::global().reset();
    PhysicsSettings::global().setLayerName(kMotorcycle, "Motorcycle");
    PhysicsSettings::global().setLayerName(kRagdoll, "Ragdoll");
    PhysicsSettings::global().ignoreLayerCollision(kMotorcycle, kRagdoll);
    // Neighbouring bike parts overlap, for example the front wheel and the fork; contacts between
    // them would fight the joints that hold them together.
    PhysicsSettings::global().ignoreLayerCollision(kMotorcycle, kMotorcycle);
    Scene s;
    s.engine = std::make_unique<Engine>();
    Engine& e = *s.engine;

    make(e, "Terrain", Vec3(0.0f)).addComponent<MeshCollider>().setMesh(terrainMesh());

    for (int i = 0; i < 20; ++i) {
        // The zones stand at x = 30, 65 and so on to 695. Being 2 m deep, a zone takes many steps
        // to cross at 6 m/s, which is 0.12 m per step.
        GameObject& zone = make(e, "Zone" + std::to_string(i), Vec3(30.0f + i * 35.0f, 2.0f, 0.0f));
        BoxCollider& b = zone.addComponent<BoxCollider>();
        b.setSize(Vec3(2.0f, 4.0f, 8.0f));
        b.setIsTrigger(true);
        zone.addComponent<ZoneCounter>();
    }

    const float y0 = groundHeight(0.0f);
    // Leaves movement in x and y and rotation about z. It goes on the five bike bodies only; the
    // rider's parts are held by their joints.
    const auto plane = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationY;
    GameObject& frameObj = make(e, "Frame", Vec3(0.0f, y0 + 1.0f, 0.0f), kMotorcycle);
    frameObj.addComponent<BoxCollider>().setSize(Vec3(1.2f, 0.3f, 0.3f));
    Rigidbody& frame = body(frameObj, 2.0f);
    frame.setDrag(1.0f);
    frame.setAngularDrag(2.0f);
    GameObject& swingObj = make(e, "SwingArm", Vec3(-0.45f, y0 + 0.55f, 0.0f), kMotorcycle);
    swingObj.addComponent<BoxCollider>().setSize(Vec3(0.5f, 0.1f, 0.1f));
    Rigidbody& swing = body(swingObj, 0.5f);
    suspension(swingObj, &frame);
    GameObject& forkObj = make(e, "Fork", Vec3(0.6f, y0 + 0.6f, 0.0f), kMotorcycle);
    forkObj.addComponent<BoxCollider>().setSize(Vec3(0.1f, 0.5f, 0.1f));
    Rigidbody& fork = body(forkObj, 0.5f);
    suspension(forkObj, &frame);
    Rigidbody* wheels[2];
    // Index 0 is the rear wheel on the swing arm and index 1 the front wheel on the fork. The
    // positions, the holders and the pointers given to Rider all depend on this order.
    const float wheelX[2] = {-0.7f, 0.7f};
    Rigidbody* holders[2] = {&swing, &fork};
    for (int w = 0; w < 2; ++w) {
        GameObject& o =
            make(e, w ? "FrontWheel" : "RearWheel", Vec3(wheelX[w], y0 + 0.34f, 0.0f), kMotorcycle);
        o.addComponent<SphereCollider>().setRadius(0.33f);
        Rigidbody& rb = body(o, 1.0f);
        // Rolling at 6 m/s on a 0.33 m radius needs about 18 rad/s, so the cap leaves plenty of
        // room for wheelspin.
        rb.setMaxAngularVelocity(88.0f);
        rb.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
        hinge(o, holders[w], Vec3(0.0f));
        wheels[w] = &rb;
    }
    for (Rigidbody* rb : {&frame, &swing, &fork, wheels[0], wheels[1]}) rb->setConstraints(plane);

    // The rider's crash sensor on the frame.
    GameObject& sensor = make(e, "Sensor", Vec3(0.0f, y0 + 1.8f, 0.0f), kRagdoll);
    // The sensor has no body of its own and follows the frame as its child. On the rider's layer,
    // it falls under the ignored pair with the bike's own parts.
    sensor.transform().setParent(&frameObj.transform());
    BoxCollider& sensorBox = sensor.addComponent<BoxCollider>();
    sensorBox.setSize(Vec3(0.5f, 0.8f, 0.4f));
    sensorBox.setIsTrigger(true);

    Rider& rider = frameObj.addComponent<Rider>();
    rider.frame = &frame;
    rider.rearWheel = wheels[0];
    rider.frontWheel = wheels[1];
    s.rider = &rider;

    if (withRider) {
        const float base = y0 + 1.0f;
        // A light rider (6 kg in all) whose parts only overlap where they are jointed.
        GameObject& pelvis = capsule(e, "Pelvis", Vec3(-0.15f, base + 0.35f, 0.0f), 0.12f, 0.36f, 2, 1.0f);
        GameObject& chest = capsule(e, "Chest", Vec3(-0.05f, base + 0.85f, 0.0f), 0.14f, 0.7f, 1, 2.0f);
        GameObject& upperArmL =
            capsule(e, "UpperArmL", Vec3(0.15f, base + 0.85f, 0.25f), 0.05f, 0.35f, 0, 0.3f);
        GameObject& upperArmR =
            capsule(e, "UpperArmR", Vec3(0.15f, base + 0.85f, -0.25f), 0.05f, 0.35f, 0, 0.3f);
        GameObject& forearmL =
            capsule(e, "ForearmL", Vec3(0.42f, base + 0.55f, 0.25f), 0.045f, 0.35f, 1, 0.3f);
        GameObject& forearmR =
            capsule(e, "ForearmR", Vec3(0.42f, base + 0.55f, -0.25f), 0.045f, 0.35f, 1, 0.3f);
        GameObject& thighL = capsule(e, "ThighL", Vec3(0.05f, base + 0.2f, 0.14f), 0.06f, 0.45f, 0, 0.6f);
        GameObject& thighR = capsule(e, "ThighR", Vec3(0.05f, base + 0.2f, -0.14f), 0.06f, 0.45f, 0, 0.6f);
        GameObject& shinL = capsule(e, "ShinL", Vec3(0.25f, base - 0.05f, 0.14f), 0.05f, 0.45f, 1, 0.4f);
        GameObject& shinR = capsule(e, "ShinR", Vec3(0.25f, base - 0.05f, -0.14f), 0.05f, 0.45f, 1, 0.4f);
        auto rb = [](GameObject& o) { return o.getComponent<Rigidbody>(); };
        // Nine joints inside the body.
        hinge(chest, rb(pelvis), Vec3(0.0f, -0.35f, 0.0f), -30, 45);
        hinge(upperArmL, rb(chest), Vec3(-0.17f, 0.0f, 0.0f), -60, 90);
        hinge(upperArmR, rb(chest), Vec3(-0.17f, 0.0f, 0.0f), -60, 90);
        hinge(forearmL, rb(upperArmL), Vec3(0.0f, 0.17f, 0.0f), 0, 120);
        hinge(forearmR, rb(upperArmR), Vec3(0.0f, 0.17f, 0.0f), 0, 120);
        hinge(thighL, rb(pelvis), Vec3(-0.22f, 0.0f, 0.0f), -90, 30);
        hinge(thighR, rb(pelvis), Vec3(-0.22f, 0.0f, 0.0f), -90, 30);
        hinge(shinL, rb(thighL), Vec3(0.0f, 0.22f, 0.0f), -120, 0);
        hinge(shinR, rb(thighR), Vec3(0.0f, 0.22f, 0.0f), -120, 0);
        // Hands and feet on the bike.
        hinge(forearmL, &frame, Vec3(0.0f, -0.17f, 0.0f));
        // Hands and feet close loops through the frame, such as frame, shin, thigh, pelvis and
        // back through the hips, so the solver has to satisfy these joints together. They have no
        // limits and pivot freely.
        hinge(forearmR, &frame, Vec3(0.0f, -0.17f, 0.0f));
        hinge(shinL, &frame, Vec3(0.0f, -0.22f, 0.0f));
        hinge(shinR, &frame, Vec3(0.0f, -0.22f, 0.0f));
        // The hips: a driven joint whose target follows the lean.
        ConfigurableJoint& hips = pelvis.addComponent<ConfigurableJoint>();
        hips.setConnectedBody(frame.refAs<Rigidbody>());
        hips.setXMotion(ConfigurableJointMotion::Limited);
        hips.setYMotion(ConfigurableJointMotion::Locked);
        hips.setZMotion(ConfigurableJointMotion::Locked);
        hips.setLinearLimit(0.2f);
        hips.setXDrive({150.0f, 10.0f, kInfinity});
        rider.hips = &hips;
    }

    if (withProps) {
        for (int i = 0; i < 30; ++i) {
            // Props stand every 20 m from x = 15 to x = 595, cycling through box, ball and barrel.
            // The barrels are the ones set aside at z = 2.5, still on the 8 m track.
            const float x = 15.0f + i * 20.0f;
            const float z = i % 3 == 2 ? 2.5f : 0.0f;  // two thirds in the bike's path
            GameObject& prop = make(e, "Prop" + std::to_string(i), Vec3(x, groundHeight(x) + 0.8f, z));
            switch (i % 3) {
                case 0:
                    prop.addComponent<BoxCollider>().setSize(Vec3(0.5f));
                    break;
                case 1:
                    prop.addComponent<SphereCollider>().setRadius(0.3f);
                    break;
                default: {
                    CapsuleCollider& barrel = prop.addComponent<CapsuleCollider>();
                    barrel.setRadius(0.3f);
                    barrel.setHeight(1.0f);
                }
            }
            // No plane constraint here, so a prop that is hit can roll or fly off in any
            // direction.
            body(prop, 2.0f);
        }
    }
    return s;
}

void PhysicsStep(benchmark::State& state) {
    Scene s = buildScene(state.range(0) != 0, state.range(1) != 0);
    triggerCount = 0;
    // These ten steps, 0.2 s of riding, are not timed. The first zone is 30 m away, so they add
    // nothing to the zone count.
    for (int i = 0; i < 10; ++i) s.engine->frame(0.02);  // settle on the suspension
    for (auto _ : state) s.engine->frame(0.02);
    state.counters["ridden_m"] = s.rider->frame->transform().position().x;
    state.counters["zone_hits"] = triggerCount;
    PhysicsSettings::global().reset();
}
// All iterations continue one ride, so a fixed 5,000 keeps the runs comparable: 100 s at 6 m/s is
// about 600 m, well short of the track's end at 980. A repetition calls PhysicsStep again and
// starts from a fresh scene.
BENCHMARK(PhysicsStep)
    ->ArgNames({"rider", "props"})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Iterations(5000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void WorldBuild(benchmark::State& state) {
    for (auto _ : state) {
        Scene s = buildScene(true, true);
        s.engine->frame(0.02);  // the first step puts every joint in place
        benchmark::DoNotOptimize(s.rider);
        state.PauseTiming();
        // Tearing the engine down happens while the clock is paused, so only building and the
        // first step are timed. When s goes out of scope the engine is already gone.
        s.engine.reset();
        state.ResumeTiming();
    }
    PhysicsSettings::global().reset();
}
BENCHMARK(WorldBuild)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace rf
