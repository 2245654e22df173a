/*
 * Small wrappers that keep engine details out of the riding behaviours. They treat a missing
 * object in two ways: those built on require throw NullReferenceError, while the camera effect and
 * lookup helpers check the pointer and return quietly. Choose by whether the caller can go on
 * without the part. Collision and ground-ray rules both rest on physics layers looked up by name.
 */
#include "riding/RidingPlatform.h"

namespace rf::riding {

GameObject& parentOf(GameObject& object) {
    return require(object.parentObject());
}

namespace {
// Each layer is one bit of the mask: leaving out layer 8 clears bit 8 (value 256). An undefined
// name gives a negative index and must be skipped, since shifting by it is undefined in C++.
uint32_t raycastLayersWithout(std::initializer_list<const char*> names) {
    uint32_t layers = Physics::kDefaultRaycastLayers;
    for (const char* name : names)
        if (const int layer = PhysicsSettings::global().layerByName(name); layer >= 0)
            layers &= ~(1u << layer);
    return layers;
}
}  // namespace

// Both layers are looked up before anything changes, so a throw leaves the collision settings as
// they were. The opponent's layers are not touched.
void setRigLayersIgnored(bool ignored) {
    PhysicsSettings& physics = PhysicsSettings::global();
    const int motorcycle = physics.layerByName(kBikeLayer);
    const int ragdoll = physics.layerByName(kRiderLayer);
    if (motorcycle < 0 || ragdoll < 0) throw NullReferenceError("the bike's physics layers are not defined");
    physics.ignoreLayerCollision(motorcycle, ragdoll, ignored);
    physics.ignoreLayerCollision(motorcycle, motorcycle, ignored);
}

uint32_t groundRayLayersOfPlayer() {
    return raycastLayersWithout({kOpponentBikeLayer, kOpponentRiderLayer});
}

uint32_t groundRayLayersOfOpponent() {
    return raycastLayersWithout({kBikeLayer, kRiderLayer});
}

bool rayHitsAnything(const Vec3& origin, const Vec3& direction, float length, uint32_t layers) {
    return Physics::raycast(origin, direction, length, layers);
}

void ignoreColliderPair(Collider& a, Collider& b) {
    Physics::ignoreCollision(a, b, true);
}

// Does nothing when the rider, or its parent, has no collider.
void ignoreParentCollider(GameObject& rider) {
    Collider* own = rider.getComponent<Collider>();
    GameObject* parent = rider.parentObject();
    Collider* parentCollider = parent ? parent->getComponent<Collider>() : nullptr;
    if (own && parentCollider) ignoreColliderPair(*own, *parentCollider);
}

Ref<Animator> mainCameraAnimator() {
    GameObject* cam = GameObject::find("Main Camera");
    return cam ? refOf(cam->getComponent<Animator>()) : Ref<Animator>();
}

Ref<AudioSource> addWaitingSound(GameObject& object, const AudioClipRef& clip) {
    AudioSource& s = object.addComponent<AudioSource>();
    s.playOnAwake = false;
    s.setSpatialBlend(1.0f);
    s.setClip(clip);
    return s.refAs<AudioSource>();
}

// The flag is added to the existing constraints, so position locks already set survive. Releasing
// the wheel means removing FreezeRotation again.
void lockWheel(Rigidbody& wheel) {
    wheel.setConstraints(wheel.constraints() | RigidbodyConstraints::FreezeRotation);
    wheel.setAngularVelocity(Vec3(0.0f));
}

void enableAnimator(GameObject& object, bool enabled) {
    require(object.getComponent<Animator>()).setEnabled(enabled);
}

void setBoxColliderEnabled(GameObject& object, bool enabled) {
    require(object.getComponent<BoxCollider>()).setEnabled(enabled);
}

void disableCameraShake(GameObject& object) {
    require(object.getComponent<CameraShaker>()).setEnabled(false);
}

void shakeCamera(float magnitude, float roughness, float fadeIn, float fadeOut) {
    require(CameraShaker::current()).shakeOnce(magnitude, roughness, fadeIn, fadeOut);
}

void setLabelText(GameObject& object, const std::string& text) {
    require(object.getComponent<Label>()).text = text;
}

Button* buttonOf(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o ? o->getComponent<Button>() : nullptr;
}

bool isShowing(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

// Reads the flag first, so when "speedIncrease" is already on, "breakPressed" is left as it is.
void speedEffectOn(const Ref<Animator>& camera) {
    Animator* a = camera.get();
    if (!a) return;
    guarded("camera speed effect", [&] {
        if (a->getBool("speedIncrease")) return;
        a->setBool("speedIncrease", true);
        a->setBool("breakPressed", false);
    });
}

// Called with true and false, for example, it clears a flag that is set and leaves a cleared one
// alone.
void setCameraBoolIf(const Ref<Animator>& camera, const char* name, bool from, bool to) {
    Animator* a = camera.get();
    if (!a) return;
    guarded("camera speed effect", [&] {
        if (a->getBool(name) == from) a->setBool(name, to);
    });
}

void setCameraBools(const Ref<Animator>& camera, bool speedIncrease, bool breakPressed) {
    Animator* a = camera.get();
    if (!a) return;
    guarded("camera speed effect", [&] {
        a->setBool("speedIncrease", speedIncrease);
        a->setBool("breakPressed", breakPressed);
    });
}

GameObject& otherObject(const Collision& collision) {
    return require(collision.gameObject());
}

Collider* otherCollider(const Collision& collision) {
    return collision.collider();
}

// Levels not listed fall to the default: 23 gives 1.9, but 24 gives 1.3. Every result is above the
// bike's initial boost of 1.
float boostAfterZone(int level) {
    switch (level) {
        case 22:
        case 23:
        case 26:
        case 28:
            return 1.9f;
        case 30:
            return 1.6f;
        case 8:
            return 3.0f;
        default:
            return 1.3f;
    }
}

}  // namespace rf::riding
