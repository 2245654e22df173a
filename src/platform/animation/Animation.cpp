/*
 * Plays one clip at a time on its object: play looks the clip up and gets a binder slot per curve,
 * then update advances the time, writes the sampled values and fires the events passed. Code that
 * runs inside update may stop, replace or destroy this player, so update works from its own
 * reference to the clip and checks the player's state again between steps.
 */
#include "platform/animation/Animation.h"

#include <cmath>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/AnimationJson.h"
#include "platform/audio/InstanceList.h"
#include "platform/core/Log.h"

namespace rf {

Animation::Animation() {
    InstanceList<Animation>::add(this);
}
Animation::~Animation() {
    InstanceList<Animation>::remove(this);
}

void Animation::describe(TypeBuilder<Animation>& t) {
    t.fieldWith("clips", &Animation::clips, "animation clips",
                [](const nlohmann::json& j, std::map<std::string, AnimationClipRef>& v, FieldContext&) {
                    v = parseAnimationClips(j);
                })
        .field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .method("play", &Animation::playFromContent)
        .method("stop", &Animation::stop);
}

bool Animation::play(const std::string& name) {
    const std::string& wanted = name.empty() ? clip : name;
    auto it = clips.find(wanted);
    // A failed lookup returns before any member changes, so a clip already playing goes on.
    if (it == clips.end() || !it->second) {
        log::warn("animation " + (hasOwner() ? describe() : std::string("(detached)")) + " has no clip '" +
                  wanted + "'");
        return false;
    }
    playing_ = it->second;
    playingName_ = wanted;
    time_ = 0.0f;
    fresh_ = true;
    // slots_ runs parallel to the clip's curves: slots_[c] is the target of curves[c].
    slots_.clear();
    for (const AnimationCurve& c : playing_->curves) slots_.push_back(binder_.slotFor(c.path, c.property));
    return true;
}

void Animation::stop() {
    playing_.reset();
    playingName_.clear();
    time_ = 0.0f;
}

void Animation::update(float dt) {
    if (!playing_ || !hasOwner()) return;
    const AnimationClipRef clip = playing_;  // events below may stop or replace it
    const float from = time_;
    const bool first = fresh_;  // events at the very start fire once
    fresh_ = false;
    // A negative, infinite or NaN step leaves the time where it is.
    if (std::isfinite(dt) && dt > 0.0f) time_ += dt;
    // Keeps a long-running loop's time small, where float steps stay fine: 3601 s of a 2 s clip
    // becomes 1 s.
    if (clip->loop && clip->length > 0.0f && time_ > 3600.0f) time_ = std::fmod(time_, clip->length);
    binder_.bind(gameObject());
    const float local = clip->localTime(time_);
    for (size_t c = 0; c < clip->curves.size(); ++c) {
        const AnimationCurve& curve = clip->curves[c];
        // Active flags wait for the second pass, because switching an object on or off can run
        // other code.
        if (curve.property == AnimatedProperty::Active) continue;
        binder_.write(slots_[c], toPropertyValue(curve.property, curve.sample(local)));
    }
    for (size_t c = 0; c < clip->curves.size(); ++c) {
        const AnimationCurve& curve = clip->curves[c];
        if (curve.property != AnimatedProperty::Active) continue;
        // A play call made meanwhile refills slots_, so the old clip's index c must not be used
        // with it.
        if (isDestroyed() || !isActiveAndEnabled() || playing_ != clip) return;
        binder_.write(slots_[c], toPropertyValue(curve.property, curve.sample(local)));
    }
    std::vector<const AnimationEvent*> passed;
    clip->eventsBetween(from, time_, first, passed);
    for (const AnimationEvent* e : passed) {
        if (isDestroyed() || !isActiveAndEnabled()) return;
        dispatchAnimationEvent(gameObject(), *e);
    }
    // An event may have started another clip, which must keep playing. Unlike stop, this ending
    // leaves time_ as it is.
    if (!clip->loop && time_ >= clip->length && playing_ == clip) {
        // A one-shot clip holds its last pose and stops playing.
        playing_.reset();
        playingName_.clear();
    }
}

void Animation::OnEnable() {
    // An empty default name is skipped here, since play would log a missing clip.
    if (playAutomatically && !clip.empty()) play(clip);
}

}  // namespace rf
