// The same scene and inputs give bit-identical trajectories in two fresh engines.
#include <cstring>

#include "platform/physics/PhysicsTestScene.h"

namespace rf::test {
namespace {

uint64_t mix(uint64_t h, float v) {
    uint32_t bits;
    // Hashes the bits and not the value, so even a difference in the last bit changes the result,
    // and 0.0f differs from -0.0f.
    std::memcpy(&bits, &v, sizeof bits);
    return (h ^ bits) * 1099511628211ull;
}
uint64_t mix(uint64_t h, const Vec3& v) {
    return mix(mix(mix(h, v.x), v.y), v.z);
}

// Ground, a pile of boxes and balls, a swinging chain and a driven joint, pushed every step.
uint64_t runScene() {
    // The settings are global and outlive the engine, so both runs must start from the same ones.
    PhysicsSettings::global().reset();
    Engine engine;
    auto add = [&](const std::string& n, const Vec3& at) -> GameObject& {
        auto o = engine.createObject(n);
        o->transform().setPosition(at);
        return *o;
    };
    auto terrain = std::make_shared<PhysicsMesh>();
    // Lays 21 pairs of vertices from x = -20 to 20 along a sine wave, one at each edge of the
    // strip.
    for (int i = 0; i <= 20; ++i) {
        const float x = -20.0f + 2.0f * i, y = 0.3f * std::sin(0.7f * i);
        terrain->vertices.push_back({x, y, -5.0f});
        terrain->vertices.push_back({x, y, 5.0f});
    }
    for (uint32_t i = 0; i < 20; ++i) {
        const uint32_t a = 2 * i;
        // Two triangles join each pair to the next. For i = 1 they use the vertices 2, 3, 4 and 3,
        // 5, 4.
        terrain->indices.insert(terrain->indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    add("Terrain", Vec3(0.0f)).addComponent<MeshCollider>().setMesh(terrain);

    // Plain pointers, valid as long as the engine keeps the objects; nothing here destroys one.
    // The order in this list sets both who is pushed and how the hash is built.
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        // Four columns and three layers through the integer division: box 5 starts at x = -4.9, y
        // = 3.1, z = 0.5.
        GameObject& o =
            add("Box" + std::to_string(i), Vec3(-6.0f + (i % 4) * 1.1f, 2.0f + (i / 4) * 1.1f, 0.1f * i));
        o.addComponent<BoxCollider>().setSize(Vec3(0.8f, 0.6f, 1.0f));
        bodies.push_back(&o.addComponent<Rigidbody>());
        bodies.back()->setMass(1.0f + 0.1f * i);
    }
    for (int i = 0; i < 6; ++i) {
        GameObject& o = add("Ball" + std::to_string(i), Vec3(3.0f + i, 4.0f, -1.0f + 0.4f * i));
        o.addComponent<SphereCollider>().setRadius(0.35f);
        Rigidbody& rb = o.addComponent<Rigidbody>();
        rb.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
        rb.setDrag(0.5f);
        bodies.push_back(&rb);
    }
    Rigidbody* previous = nullptr;
    for (int i = 0; i < 4; ++i) {
        GameObject& o = add("Link" + std::to_string(i), Vec3(10.0f + i * 0.6f, 6.0f, 0.0f));
        CapsuleCollider& c = o.addComponent<CapsuleCollider>();
        c.setDirection(0);
        c.setRadius(0.15f);
        c.setHeight(0.6f);
        Rigidbody& rb = o.addComponent<Rigidbody>();
        HingeJoint& j = o.addComponent<HingeJoint>();
        // Links are 0.6 apart, so an anchor at -0.3 lies halfway to the link before. The first one
        // has no connected body.
        j.setAnchor(Vec3(-0.3f, 0.0f, 0.0f));
        j.setAxis(Vec3(0.0f, 0.0f, 1.0f));
        if (previous) j.setConnectedBody(previous->refAs<Rigidbody>());
        previous = &rb;
        bodies.push_back(&rb);
    }
    GameObject& hips = add("Hips", Vec3(-12.0f, 3.0f, 0.0f));
    hips.addComponent<BoxCollider>().setSize(Vec3(0.4f));
    bodies.push_back(&hips.addComponent<Rigidbody>());
    bodies.back()->setUseGravity(false);
    ConfigurableJoint& drive = hips.addComponent<ConfigurableJoint>();
    drive.setXDrive({300.0f, 10.0f, kInfinity});
    drive.setYDrive({300.0f, 10.0f, kInfinity});

    for (int step = 0; step < 1000; ++step) {
        // With 23 bodies, both indices reach each one in turn, since 7 and 23 share no factor. At
        // step 1, body 1 gets the impulse and body 7 the torque.
        bodies[step % bodies.size()]->addForce(Vec3(3.0f, 4.0f, 0.5f), ForceMode::Impulse);
        bodies[(step * 7) % bodies.size()]->addTorque(Vec3(0.0f, 1.0f, 2.0f));
        // Target and pushes depend on the step number alone, never on a clock, so both runs
        // receive the same input.
        drive.setTargetPosition(Vec3(std::sin(step * 0.05f), 0.3f * std::cos(step * 0.03f), 0.0f));
        engine.frame(0.02);
    }
    uint64_t h = 1469598103934665603ull;
    for (Rigidbody* rb : bodies) {
        h = mix(h, rb->transform().position());
        const Quat q = rb->transform().rotation();
        h = mix(mix(mix(mix(h, q.x), q.y), q.z), q.w);
        h = mix(h, rb->velocity());
        h = mix(h, rb->angularVelocity());
    }
    PhysicsSettings::global().reset();
    return h;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameStateAfterAThousandSteps) {
    const uint64_t first = runScene();
    const uint64_t second = runScene();
    // The runs are compared with each other and not with a stored hash, so a change to the physics
    // passes as long as it repeats exactly.
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace rf::test
