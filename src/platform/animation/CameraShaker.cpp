/*
 * Shakes its object by laying noise offsets over the local position and rotation. shakeOnce() adds
 * a shake; step() advances the running ones, sums them into one offset and lets apply() put it on
 * top of a remembered rest pose. The pose last written is kept beside the rest pose, so a move
 * made by other code is noticed and becomes the new rest instead of being undone.
 */
#include "platform/animation/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/GradientNoise.h"
#include "platform/audio/InstanceList.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rf {

CameraShaker::CameraShaker() {
    InstanceList<CameraShaker>::add(this);
}
CameraShaker::~CameraShaker() {
    InstanceList<CameraShaker>::remove(this);
}

void CameraShaker::describe(TypeBuilder<CameraShaker>& t) {
    t.field("positionInfluence", &CameraShaker::positionInfluence)
        .field("rotationInfluence", &CameraShaker::rotationInfluence);
}

// Adds to the shakes already running. Strength rises to full over fadeInTime and falls from the
// next step on, with no hold between. With both times 0, the first step ends the shake before it
// adds any offset.
void CameraShaker::shakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    const bool usable = std::isfinite(magnitude) && magnitude >= 0.0f && std::isfinite(roughness) &&
                        roughness >= 0.0f && std::isfinite(fadeInTime) && fadeInTime >= 0.0f &&
                        std::isfinite(fadeOutTime) && fadeOutTime >= 0.0f;
    if (!usable) {
        log::warn(
            "camera shake ignored: magnitude, roughness and fade times must be finite and not negative");
        return;
    }
    Shake s;
    s.magnitude = magnitude;
    s.roughness = roughness;
    s.fadeIn = fadeInTime;
    s.fadeOut = fadeOutTime;
    s.fadingIn = fadeInTime > 0.0f;
    s.fade = s.fadingIn ? 0.0f : 1.0f;
    s.tick = 0.0f;
    // Scaling the counter keeps successive seeds apart; step() also uses seed + 1 to seed + 5, so
    // consecutive seeds would share noise channels.
    s.seed = nextSeed_++ * 0x9E3779B9u;
    shakes_.push_back(s);
}

void CameraShaker::step(float dt) {
    // With time stopped, the last offset stays on the object.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    Vec3 position(0), rotation(0);
    for (Shake& s : shakes_) {
        if (s.fadingIn) {
            // With a fadeIn of 0.2 s and a dt of 0.05 s, each step adds 0.25, so full strength
            // comes after four steps.
            s.fade += dt / s.fadeIn;
            if (s.fade >= 1.0f) {
                s.fade = 1.0f;
                s.fadingIn = false;
            }
        } else {
            s.fade = s.fadeOut > 0.0f ? s.fade - dt / s.fadeOut : 0.0f;
        }
        if (s.fade <= 0.0f) continue;
        // The noise slows as the shake fades, so it settles rather than buzzing out.
        s.tick += dt * s.roughness * s.fade;
        const float amplitude = s.magnitude * s.fade;
        // Six channels of the same noise, far apart so they do not move together.
        Vec3 n(gradientNoise(s.tick, s.seed), gradientNoise(s.tick, s.seed + 1),
               gradientNoise(s.tick, s.seed + 2));
        Vec3 r(gradientNoise(s.tick, s.seed + 3), gradientNoise(s.tick, s.seed + 4),
               gradientNoise(s.tick, s.seed + 5));
        position += n * amplitude * 0.5f;
        rotation += r * amplitude * 0.5f;
    }
    std::erase_if(shakes_, [](const Shake& s) { return !s.fadingIn && s.fade <= 0.0f; });
    positionOffset_ = shakes_.empty() ? Vec3(0) : position * positionInfluence;
    rotationOffset_ = shakes_.empty() ? Vec3(0) : rotation * rotationInfluence;
    apply();
}

// The rest pose is captured only when an offset first appears. Position and rotation are tracked
// separately, so other code can move one without resetting the other.
void CameraShaker::apply() {
    if (!hasOwner()) return;
    Transform& t = transform();
    const bool still = positionOffset_ == Vec3(0) && rotationOffset_ == Vec3(0);
    if (!applied_) {
        if (still) return;
        basePosition_ = t.localPosition();
        baseRotation_ = t.localRotation();
        applied_ = true;
    } else {
        // Someone else placed the object since the last shake step: that is the new rest pose.
        if (t.localPosition() != writtenPosition_) basePosition_ = t.localPosition();
        if (t.localRotation() != writtenRotation_) baseRotation_ = t.localRotation();
    }
    if (still) {
        removeOffset();
        return;
    }
    t.setLocalPosition(basePosition_ + positionOffset_);
    t.setLocalRotation(baseRotation_ * math::euler(rotationOffset_));
    // Read back from the transform, because later checks compare for exact equality with what it
    // returns.
    writtenPosition_ = t.localPosition();
    writtenRotation_ = t.localRotation();
}

// Restores only what still holds the written value; a position or rotation set by other code since
// then is kept.
void CameraShaker::removeOffset() {
    if (!applied_ || !hasOwner()) return;
    Transform& t = transform();
    if (t.localPosition() == writtenPosition_) t.setLocalPosition(basePosition_);
    if (t.localRotation() == writtenRotation_) t.setLocalRotation(baseRotation_);
    applied_ = false;
}

void CameraShaker::OnDisable() {
    shakes_.clear();
    positionOffset_ = Vec3(0);
    rotationOffset_ = Vec3(0);
    removeOffset();
}

// Null without a current engine, so callers have to check the result.
CameraShaker* CameraShaker::current() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    return InstanceList<CameraShaker>::first(*engine, [](CameraShaker& s) { return s.isActiveAndEnabled(); });
}

}  // namespace rf
