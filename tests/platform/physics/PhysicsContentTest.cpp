// Physics components as content describes them: registered names, field forms, bad values,
// and copies made from templates.
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsTestScene.h"

namespace rf::test {
namespace {

using nlohmann::json;

// Builds physics components from JSON through the global type registry and checks the settings
// they end up with and how they then behave. A component is found by type name, filled field by
// field, and only then attached to an object, while references to other objects are looked up in a
// map that the test fills beforehand. Tests read values back, cast rays or step the engine, and
// one table feeds in malformed content and expects a specific exception.
class ByName : public FieldContext {
  public:
    // A test must enter an object here before it reads any field that names it.
    std::map<std::string, std::shared_ptr<GameObject>> objects;
    std::shared_ptr<GameObject> resolveObject(const std::string& ref) override {
        auto it = objects.find(ref);
        if (it == objects.end()) throw std::invalid_argument("no object '" + ref + "'");
        return it->second;
    }
};

class PhysicsContent : public PhysicsScene {
  protected:
    void SetUp() override {
        PhysicsScene::SetUp();
        // The registry is global while SetUp runs for each test, so this gets called repeatedly
        // when several tests share a process.
        registerPhysicsTypes();
    }
    // Makes a component of a registered type and reads the given fields into it.
    std::shared_ptr<Component> make(const std::string& type, const json& fields) {
        // An unknown type or field throws a plain logic_error, which the bad-value test does not
        // accept as invalid_argument. A misspelt name in its table therefore fails the test
        // instead of passing as a rejected value.
        const ComponentType* t = TypeRegistry::global().find(type);
        if (!t) throw std::logic_error("type not registered: " + type);
        auto c = t->make();
        c->setType(t);
        // nlohmann::json keeps object keys sorted, so fields are read in alphabetical order
        // whatever order the test lists them in: "limits" comes before "useLimits". No field may
        // rely on being read after one that sorts later.
        for (auto& [key, value] : fields.items()) {
            const FieldInfo* f = t->field(key);
            if (!f) throw std::logic_error("no field " + type + "." + key);
            // A bad value throws from here, so the caller never receives a half-filled component.
            f->read(*c, value, context);
        }
        return c;
    }
    template <class T>
    T& attach(GameObject& o, const std::string& type, const json& fields) {
        auto c = make(type, fields);
        // The reference cast throws std::bad_cast if the registered type is not a T, and it does
        // so before the object is changed. The reference stays usable after return because the
        // object holds the component.
        T& ref = dynamic_cast<T&>(*c);
        o.attach(c);
        return ref;
    }
    ByName context;
};

// Content refers to components by these strings, so changing one breaks existing data even though
// the code still compiles.
TEST_F(PhysicsContent, EveryComponentIsRegisteredUnderItsContentName) {
    for (const char* n : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider",
                          "HingeJoint", "ConfigurableJoint"})
        EXPECT_NE(TypeRegistry::global().find(n), nullptr) << n;
}

TEST_F(PhysicsContent, FieldsReadFromContentReachTheSimulation) {
    GameObject& bike = object("Bike", Vec3(0.0f, 3.0f, 0.0f));
    // A braced list becomes a JSON object only if every element is a pair starting with a string.
    // That is why the outer list is an object while the three numbers of "center" form an array.
    attach<CapsuleCollider>(bike, "CapsuleCollider",
                            {{"radius", 0.25},
                             {"height", 1.5},
                             {"direction", "X"},
                             {"center", {0, 0.5, 0}},
                             {"material", {{"dynamicFriction", 0.2}, {"frictionCombine", "Minimum"}}}});
    Rigidbody& rb =
        attach<Rigidbody>(bike, "Rigidbody",
                          {{"mass", 2},
                           {"drag", 1},
                           {"angularDrag", 2},
                           {"useGravity", false},
                           {"maxAngularVelocity", 88},
                           {"constraints", {"FreezePositionZ", "FreezeRotationX", "FreezeRotationY"}},
                           {"collisionDetectionMode", "Continuous"}});
    EXPECT_EQ(rb.mass(), 2.0f);
    EXPECT_EQ(rb.constraints(), RigidbodyConstraints::FreezePositionZ |
                                    RigidbodyConstraints::FreezeRotationX |
                                    RigidbodyConstraints::FreezeRotationY);
    EXPECT_EQ(rb.collisionDetectionMode(), CollisionDetectionMode::Continuous);
    // The capsule is the sole collider, so its centre offset of 0.5 becomes the body's centre of
    // mass.
    EXPECT_NEAR(rb.centerOfMass().y, 0.5f, 1e-5f);
    const Vec3 inertia = rb.inertiaTensor();
    EXPECT_LT(inertia.x, inertia.y) << "a capsule along x turns most easily about x";
    const CapsuleCollider& capsule = *bike.getComponent<CapsuleCollider>();
    // The axis letter is stored as an index, with "X" as 0.
    EXPECT_EQ(capsule.direction(), 0);
    EXPECT_EQ(capsule.material().dynamicFriction, 0.2f);
    EXPECT_EQ(capsule.material().frictionCombine, PhysicMaterialCombine::Minimum);
    // Asks for motion along the frozen z axis too, which must leave z at exactly 0 after the step.
    rb.setVelocity(Vec3(1.0f, 0.0f, 1.0f));
    steps(1);
    EXPECT_EQ(bike.transform().position().z, 0.0f);
    // Drag of 1 over 0.02 s leaves 1 - 0.02 = 0.98 of the speed, and gravity is off.
    EXPECT_NEAR(rb.velocity().x, 0.98f, 1e-5f);
}

TEST_F(PhysicsContent, MeshAndJointsFromContent) {
    GameObject& ground = object("Ground");
    // The triangles are wound so that they face up, which lets the downward ray below hit them. No
    // step runs in between: the collider can be queried as soon as it is attached.
    attach<MeshCollider>(ground, "MeshCollider",
                         {{"mesh",
                           {{"vertices", {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}},
                            {"triangles", {0, 2, 1, 0, 3, 2}}}}});
    EXPECT_TRUE(Physics::raycast(Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 2.0f));

    auto top = engine.createObject("Top");
    top->transform().setPosition(Vec3(0.0f, 5.0f, 0.0f));
    top->addComponent<Rigidbody>().setIsKinematic(true);
    // Must come before the hinge is read, because "connectedBody" is resolved by this name and an
    // unknown one throws.
    context.objects["Top"] = top;
    GameObject& arm = object("Arm", Vec3(0.0f, 4.0f, 0.0f));
    arm.addComponent<BoxCollider>();
    arm.addComponent<Rigidbody>();
    HingeJoint& hinge = attach<HingeJoint>(arm, "HingeJoint",
                                           {{"connectedBody", "Top"},
                                            {"anchor", {0, 0.5, 0}},
                                            {"axis", {0, 0, 1}},
                                            {"useLimits", true},
                                            {"limits", {{"min", -20}, {"max", 45}}},
                                            {"breakForce", 1e6}});
    EXPECT_EQ(hinge.connectedBody(), top->getComponent<Rigidbody>());
    EXPECT_EQ(hinge.limits().max, 45.0f);
    // Content gave only a break force, so the break torque keeps its unlimited default.
    EXPECT_EQ(hinge.breakTorque(), kInfinity);

    GameObject& hips = object("Hips", Vec3(3.0f, 0.0f, 0.0f));
    hips.addComponent<Rigidbody>();
    // JSON has no literal for infinity, so an unlimited drive force is written as the string
    // "Infinity".
    ConfigurableJoint& j = attach<ConfigurableJoint>(
        hips, "ConfigurableJoint",
        {{"xMotion", "Locked"},
         {"yMotion", "Limited"},
         {"linearLimit", 0.3},
         {"angularZMotion", "Free"},
         {"yDrive", {{"positionSpring", 500}, {"positionDamper", 20}, {"maximumForce", "Infinity"}}},
         {"targetPosition", {0, 0.1, 0}}});
    EXPECT_EQ(j.xMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(j.yMotion(), ConfigurableJointMotion::Limited);
    EXPECT_EQ(j.yDrive().positionSpring, 500.0f);
    EXPECT_EQ(j.yDrive().maximumForce, kInfinity);
    EXPECT_EQ(j.targetPosition(), Vec3(0.0f, 0.1f, 0.0f));
    steps(50);
    // Without the hinge the arm would have fallen about 5 m in this second.
    EXPECT_NEAR(arm.transform().position().y, 4.0f, 0.05f);
}

TEST_F(PhysicsContent, BadValuesAreRejectedWithAReason) {
    // Covers unknown names, wrong JSON kinds, negative amounts and unknown nested keys. The first
    // mesh uses index 1 with a single vertex, and the second has two indices, which do not make up
    // a triangle.
    struct Case {
        const char* type;
        json fields;
    } cases[] = {
        {"Rigidbody", {{"constraints", "FreezeEverything"}}},
        {"Rigidbody", {{"constraints", 3}}},
        {"Rigidbody", {{"collisionDetectionMode", "Sometimes"}}},
        {"Rigidbody", {{"mass", "heavy"}}},
        {"CapsuleCollider", {{"direction", "W"}}},
        {"CapsuleCollider", {{"direction", 5}}},
        {"BoxCollider", {{"material", {{"dynamicFriction", -1}}}}},
        {"BoxCollider", {{"material", {{"grip", 1}}}}},
        {"MeshCollider", {{"mesh", {{"vertices", {{0, 0, 0}}}, {"triangles", {0, 0, 1}}}}}},
        {"MeshCollider",
         {{"mesh", {{"vertices", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, {"triangles", {0, 1}}}}}},
        {"HingeJoint", {{"limits", 30}}},
        {"ConfigurableJoint", {{"xMotion", "Loose"}}},
        {"ConfigurableJoint", {{"yDrive", {{"positionSpring", -5}}}}},
    };
    for (const Case& c : cases)
        EXPECT_THROW(make(c.type, c.fields), std::invalid_argument) << c.type << " " << c.fields.dump();
}

TEST_F(PhysicsContent, DebugLinesOutlineEveryColliderInTheWorld) {
    GameObject& crate = box("Crate", Vec3(0.0f), Vec3(1.0f, 2.0f, 3.0f));
    GameObject& zone = box("Zone", Vec3(5.0f, 0.0f, 0.0f), Vec3(1.0f));
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    const auto lines = PhysicsWorld::of(engine).debugLines();
    ASSERT_EQ(lines.size(), 24u);  // twelve edges per box
    float longest = 0.0f;
    // The first twelve lines belong to the crate and the next twelve to the zone, so the longest
    // here is the crate's 3 m edge along z.
    for (int i = 0; i < 12; ++i) longest = std::max(longest, glm::length(lines[i].to - lines[i].from));
    EXPECT_NEAR(longest, 3.0f, 1e-5f);
    EXPECT_NE(lines[0].color, lines[12].color) << "triggers are drawn in their own colour";
    // Takes effect without a step: the very next call leaves out the crate's twelve lines.
    crate.getComponent<Collider>()->setEnabled(false);
    EXPECT_EQ(PhysicsWorld::of(engine).debugLines().size(), 12u);
}

TEST_F(PhysicsContent, InstantiatedCopiesKeepTheirPhysicsSettings) {
    // Made directly and not through the engine, so the template itself is not what the rays below
    // find.
    auto prototype = std::make_shared<GameObject>("Crate");
    prototype->transform().setLocalScale(Vec3(2.0f));
    auto collider = make("BoxCollider", {{"size", {1, 0.5, 1}}, {"isTrigger", false}});
    prototype->attach(collider);
    // Constraints may be a single name as here, or a list of names as in the bike test.
    prototype->attach(make("Rigidbody", {{"mass", 3}, {"constraints", "FreezeRotation"}}));
    auto copy = engine.instantiate(*prototype, Vec3(0.0f, 10.0f, 0.0f), Quat(1, 0, 0, 0));
    Rigidbody& rb = *copy->getComponent<Rigidbody>();
    EXPECT_EQ(rb.mass(), 3.0f);
    EXPECT_TRUE(rb.freezeRotation());
    EXPECT_EQ(copy->getComponent<BoxCollider>()->size(), Vec3(1.0f, 0.5f, 1.0f));
    // The height of 0.5 doubles to 1, so the copy spans 9.5 to 10.5 and its top is 9.5 below the
    // ray's origin. A length of 9.55 reaches it and 9.4 does not. No step has run, so the copy has
    // not fallen yet.
    EXPECT_TRUE(Physics::raycast(Vec3(0.0f, 20.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 9.55f))
        << "scaled: top face at 10.5";
    EXPECT_FALSE(Physics::raycast(Vec3(0.0f, 20.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 9.4f));
}

}  // namespace
}  // namespace rf::test
