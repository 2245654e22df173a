#include "riding/WheelDust.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "riding/GroundDust.h"
#include "riding/RidingPlatform.h"

namespace rf {

namespace {
constexpr float kWakeShare = 0.4f;  // of the wheel's speed the puffs start with
constexpr float kSlipShare = 0.5f;  // of the tread's slip over the ground thrown back
constexpr float kRise = 1.8f;       // metres a second upward
// Puffs start this far above the contact patch: drawn without soft edges, a puff reaching into
// the ground would show where the road cuts it.
constexpr float kLift = 0.25f;

// Neither bike's parts count as ground: not its own, nor the other bike's in a race.
uint32_t groundLayers() {
    uint32_t mask = Physics::kDefaultRaycastLayers;
    for (const char* name :
         {riding::kBikeLayer, riding::kRiderLayer, riding::kOpponentBikeLayer, riding::kOpponentRiderLayer})
        if (int layer = PhysicsSettings::global().layerByName(name); layer >= 0) mask &= ~(1u << layer);
    return mask;
}
}  // namespace

void WheelDust::describe(TypeBuilder<WheelDust>& t) {
    t.field("wheel", &WheelDust::wheel)
        .field("wheelRadius", &WheelDust::wheelRadius)
        .field("reach", &WheelDust::reach)
        .field("minTreadSpeed", &WheelDust::minTreadSpeed)
        .field("puffsPerMetre", &WheelDust::puffsPerMetre)
        .field("maxPuffsPerSecond", &WheelDust::maxPuffsPerSecond)
        .field("color", &WheelDust::color);
}

void WheelDust::Awake() {
    dust_ = gameObject().getComponent<ParticleSystem>();
    groundMask_ = groundLayers();
}

float WheelDust::puffRate() {
    Rigidbody* w = wheel.get();
    if (!w || !dust_) return 0.0f;
    const Vec3 centre = w->transform().position();
    RaycastHit hit;
    if (!Physics::raycast(centre, Vec3(0, -1, 0), hit, wheelRadius + reach, groundMask_,
                          QueryTriggerInteraction::Ignore))
        return 0.0f;
    const float tread = std::fabs(w->angularVelocity().z) * wheelRadius;
    if (!(tread >= minTreadSpeed)) return 0.0f;

    // The puffs rise and are carried along in the bike's wake; a tyre spinning faster than the
    // bike moves throws them back as well.
    const float along = w->velocity().x;
    const float back = w->angularVelocity().z > 0.0f ? 1.0f : -1.0f;
    const float slip = std::max(0.0f, tread - std::fabs(along));
    const Vec3 kick(kWakeShare * along + back * kSlipShare * slip, kRise, 0.0f);
    const float strength = glm::length(kick);
    transform().setPosition(hit.point + Vec3(0.0f, kLift, 0.0f));
    transform().setRotation(math::lookRotation(kick / strength));
    dust_->settings.speed = Vec2(0.7f, 1.1f) * strength;
    const GroundDust* ground = hit.gameObject ? hit.gameObject->getComponent<GroundDust>() : nullptr;
    dust_->settings.tints.assign(1, ground ? ground->color : color);
    return std::min(maxPuffsPerSecond, tread * puffsPerMetre);
}

void WheelDust::Update() {
    const float rate = puffRate();
    if (rate <= 0.0f) {
        owed_ = 0.0f;
        return;
    }
    owed_ += rate * Time::deltaTime();
    const int whole = static_cast<int>(owed_);
    if (whole > 0) {
        dust_->emit(whole);
        owed_ -= static_cast<float>(whole);
    }
}

}  // namespace rf
