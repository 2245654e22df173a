#pragma once
// The engine parts the riding behaviours use, and small helpers shared between them.
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/CameraShaker.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

namespace rf::riding {

template <class T>
Ref<T> refOf(T* object) {
    return object ? object->template refAs<T>() : Ref<T>();
}

// The object, or a NullReferenceError when it is missing (the engine logs it and goes on).
template <class T>
T& require(T* object) {
    if (!object) throw NullReferenceError("a required object is missing");
    return *object;
}
GameObject& parentOf(GameObject& object);

// The physics layers of the two rigs: the player's bike and rider, and the race opponent's.
inline constexpr const char* kBikeLayer = "Motorcycle";
inline constexpr const char* kRiderLayer = "Ragdoll";
inline constexpr const char* kOpponentBikeLayer = "AI_Motorcycle";
inline constexpr const char* kOpponentRiderLayer = "AI_Ragdoll";

// The "Motorcycle" layer ignores the "Ragdoll" layer and itself (riding), or collides with both
// again (after a crash).
void setRigLayersIgnored(bool ignored);

// What a bike's ground rays can hit: every ray-cast layer but the other rig's two, so a bike
// riding through the other never reads it as ground. Layers the content does not name are
// left out of nothing.
uint32_t groundRayLayersOfPlayer();
uint32_t groundRayLayersOfOpponent();

// Whether a ray from `origin` along `direction` hits any collider on `layers` within `length`
// (triggers count; the collider the ray starts in does not).
bool rayHitsAnything(const Vec3& origin, const Vec3& direction, float length, uint32_t layers);
// The two colliders no longer touch each other.
void ignoreColliderPair(Collider& a, Collider& b);
// A rider's trigger stops touching the collider of the object it hangs on (the bike's body).
void ignoreParentCollider(GameObject& rider);
// The animator of the scene object "Main Camera" (empty when there is none).
Ref<Animator> mainCameraAnimator();
// A 3D sound source on `object` holding `clip`, waiting to be played.
Ref<AudioSource> addWaitingSound(GameObject& object, const AudioClipRef& clip);

// Rotation locked and spin stopped (the brake and the finish).
void lockWheel(Rigidbody& wheel);

// Components by kind on an object; each throws NullReferenceError when there is none.
void enableAnimator(GameObject& object, bool enabled);
void setBoxColliderEnabled(GameObject& object, bool enabled);
void disableCameraShake(GameObject& object);
void shakeCamera(float magnitude, float roughness, float fadeIn, float fadeOut);
void setLabelText(GameObject& object, const std::string& text);
Button* buttonOf(const Ref<GameObject>& object);
bool isShowing(const Ref<GameObject>& object);

// The camera's speed effect: "speedIncrease" on (and "breakPressed" off) unless it is on
// already. Skipped without an animator; failures are ignored.
void speedEffectOn(const Ref<Animator>& camera);
// Sets `name` to `to` when it reads `from`.
void setCameraBoolIf(const Ref<Animator>& camera, const char* name, bool from, bool to);
void setCameraBools(const Ref<Animator>& camera, bool speedIncrease, bool breakPressed);

// The other side of a collision as the game tells it apart: the other body's object.
GameObject& otherObject(const Collision& collision);
Collider* otherCollider(const Collision& collision);

// The bike's drive boost left by a boost zone in level `currentLevel`.
float boostAfterZone(int currentLevel);

}  // namespace rf::riding
