/*
 * Sets up and tears down the small scene the riding tests run in, and assembles a bike from code.
 * Statics, physics settings and the installed analytics are process-wide, so construction resets
 * them before filling them and destruction clears them again; two worlds alive at once would
 * overwrite each other's state. Scene objects are created through the engine, while the two
 * manager objects are held by the world itself. Pointers and references handed to tests are
 * borrowed and must not outlive the world.
 */
#include "RidingTestRig.h"

#include "platform/core/TypeBuilder.h"

namespace rf::test {

RidingWorld::RidingWorld() : analytics_(std::make_shared<Analytics>()) {
    resetAllStatics();
    registerRidingTypes();
    PhysicsSettings::global().reset();
    // Layer numbers must match those makeBike gives its parts: 8 for the bike and the rider
    // trigger, 9 for the hips and limbs.
    PhysicsSettings::global().setLayerNames({{8, "Motorcycle"}, {9, "Ragdoll"}});
    // A test that wants gravity has to set it after constructing the world, since this line
    // overwrites any earlier value.
    PhysicsSettings::global().setGravity(Vec3(0.0f));
    Analytics::install(analytics_);
    for (const char* tag : {"Player", "Ground", "Complete", "tyre", "punch", "Checkpoint", "Breakable"})
        engine.defineTag(tag);
    PhysicsWorld::of(engine);

    // The level's controller and configuration: plain data in these tests.
    gmObject_ = std::make_shared<GameObject>("GameManager");
    gm = &gmObject_->addComponent<GameManager>();
    // Assigned by hand because the manager objects receive no callbacks.
    GameManager::instance = gm->refAs<GameManager>();
    lmObject_ = std::make_shared<GameObject>("LevelManager");
    lm = &lmObject_->addComponent<LevelManager>();
    LevelManager::inst = lm->refAs<LevelManager>();
    gm->HUDPanel = object("HUDPanel").refAs<GameObject>();
}

// The body runs before any member is destroyed, so the global state is cleared while the engine,
// managers and analytics still exist.
RidingWorld::~RidingWorld() {
    Analytics::install(nullptr);
    PhysicsSettings::global().reset();
    resetAllStatics();
}

// The position is in world space even with a parent, so the default puts a child at the world
// origin, not at its parent.
GameObject& RidingWorld::object(const std::string& name, const Vec3& position, Transform* parent) {
    auto o = engine.createObject(name, parent);
    o->transform().setPosition(position);
    return *o;
}

GameObject& RidingWorld::groundBox(const std::string& tag, float topY, float x0, float x1) {
    // The box is 1 high, so its centre sits 0.5 below the top: topY 0 with x from -50 to 50 gives
    // centre (0, -0.5, 0) and width 100.
    GameObject& g = object("Ground", Vec3((x0 + x1) / 2, topY - 0.5f, 0.0f));
    g.tag = tag;
    g.addComponent<BoxCollider>().setSize(Vec3(x1 - x0, 1.0f, 4.0f));
    return g;
}

void RidingWorld::addHudMarkers() {
    Ref<Slider>* markers[5] = {&gm->checkpoint1, &gm->checkpoint2, &gm->checkpoint3, &gm->checkpoint4,
                               &gm->checkpoint5};
    for (int i = 0; i < 5; ++i) {
        GameObject& s = object("checkpoint" + std::to_string(i + 1));
        Slider& slider = s.addComponent<Slider>();
        slider.setMaxValue(1000.0f);
        // These two take child places 0 and 1 so that the handle becomes child 2; reordering the
        // calls would move the icon.
        object("Background", Vec3(0.0f), &s.transform());
        object("Fill Area", Vec3(0.0f), &s.transform());
        GameObject& handle = object("Handle Slide Area", Vec3(0.0f), &s.transform());
        object("Icon", Vec3(0.0f), &handle.transform()).addComponent<UiImage>().color = Color{1, 1, 1, 1};
        *markers[i] = slider.refAs<Slider>();
    }
}

// Without grips no limbs are created, and the hands and feet pointers stay null.
TestBike RidingWorld::makeBike(const Vec3& at, bool withGrips) {
    TestBike b;
    GameObject& root = object("Bike0", at);
    root.tag = "Player";
    b.root = &root;
    auto part = [&](const char* name, const Vec3& p, int layer) -> GameObject& {
        GameObject& o = object(name, at + p, &root.transform());
        o.layer = layer;
        return o;
    };
    GameObject& bodyObj = part("Body", Vec3(0.0f, 0.7f, 0.0f), 8);
    bodyObj.tag = "Player";
    b.body = &bodyObj.addComponent<Rigidbody>();
    bodyObj.addComponent<BoxCollider>().setSize(Vec3(1.2f, 0.3f, 0.3f));
    bodyObj.addComponent<AudioSource>();
    GameObject& forkF = part("FrontFork", Vec3(0.55f, 0.5f, 0.0f), 8);
    b.frontFork = &forkF.addComponent<Rigidbody>();
    forkF.addComponent<BoxCollider>().setSize(Vec3(0.1f, 0.3f, 0.1f));
    GameObject& forkR = part("RearFork", Vec3(-0.4f, 0.45f, 0.0f), 8);
    b.rearFork = &forkR.addComponent<Rigidbody>();
    forkR.addComponent<BoxCollider>().setSize(Vec3(0.4f, 0.1f, 0.1f));
    for (const char* name : {"frontWheel", "rearWheel"}) {
        const bool front = name[0] == 'f';
        GameObject& w = part(name, Vec3(front ? 0.7f : -0.7f, 0.3f, 0.0f), 8);
        w.tag = "tyre";
        Rigidbody& rb = w.addComponent<Rigidbody>();
        // The radius equals the wheel centre's height of 0.3, so the tyres just touch the plane y
        // = at.y.
        w.addComponent<SphereCollider>().setRadius(0.3f);
        w.addComponent<collide>();
        (front ? b.frontWheel : b.rearWheel) = &rb;
    }
    GameObject& hips = part("Hips", Vec3(-0.15f, 1.0f, 0.0f), 9);
    hips.addComponent<Rigidbody>().setMass(0.01f);
    hips.addComponent<BoxCollider>().setSize(Vec3(0.2f, 0.2f, 0.2f));
    b.hips = &hips.addComponent<ConfigurableJoint>();
    b.hips->setConnectedBody(b.body->refAs<Rigidbody>());
    const char* limbs[4] = {"LeftArm", "RightArm", "LeftLeg", "RightLeg"};
    for (int i = 0; i < 4 && withGrips; ++i) {
        // Integer division picks the height and the remainder picks the side: i = 0 gives y 1.2, z
        // 0.2, while i = 3 gives y 0.9, z -0.2.
        GameObject& limb = part(limbs[i], Vec3(0.1f, 1.2f - 0.3f * (i / 2), 0.2f * (i % 2 ? -1 : 1)), 9);
        limb.addComponent<Rigidbody>().setMass(0.01f);
        limb.addComponent<SphereCollider>().setRadius(0.05f);
        HingeJoint& j = limb.addComponent<HingeJoint>();
        j.setConnectedBody(b.body->refAs<Rigidbody>());
        (i < 2 ? b.hands[i] : b.feet[i - 2]) = &j;
    }
    // Parented to the body rather than the root, so it follows the body's movement.
    GameObject& trig = object("RiderTrigger", at + Vec3(0.0f, 1.5f, 0.0f), &bodyObj.transform());
    trig.layer = 8;
    BoxCollider& tbox = trig.addComponent<BoxCollider>();
    tbox.setSize(Vec3(0.4f, 0.5f, 0.3f));
    tbox.setIsTrigger(true);
    b.trigger = &trig.addComponent<BodyTrigger>();

    Motorcycle_Controller& mc = root.addComponent<Motorcycle_Controller>();
    mc.forMobile = true;
    mc.body = b.body->refAs<Rigidbody>();
    mc.frontFork = b.frontFork->refAs<Rigidbody>();
    mc.rearFork = b.rearFork->refAs<Rigidbody>();
    mc.frontWheel = b.frontWheel->refAs<Rigidbody>();
    mc.rearWheel = b.rearWheel->refAs<Rigidbody>();
    mc.hips = b.hips->refAs<ConfigurableJoint>();
    if (withGrips) {
        mc.leftHand = b.hands[0]->refAs<HingeJoint>();
        mc.rightHand = b.hands[1]->refAs<HingeJoint>();
        mc.leftFoot = b.feet[0]->refAs<HingeJoint>();
        mc.rightFoot = b.feet[1]->refAs<HingeJoint>();
    }
    mc.leanBackwardTargetPosition = Vec3(-0.2f, 0.0f, 0.0f);
    mc.leanForwardTargetPosition = Vec3(0.2f, 0.0f, 0.0f);
    b.mc = &mc;
    // The controller's references must be filled in before this frame, which starts the
    // components.
    frames(1);
    return b;
}

void RidingWorld::frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
}

}  // namespace rf::test
