/*
 * Starts and stops scene animations by switching their Animator on or off. Most types follow one
 * path: begin() puts the animator in its waiting state, act() answers a matching entry, and
 * describe() exposes the fields and the methods called by name. The timed types only queue work in
 * act(), and the named method does the switching later. Whether a starter may fire again is
 * decided by the level conditions in LevelConditions, read at the time of asking.
 */
#include "scripting/AnimationTriggers.h"

#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "scripting/LevelConditions.h"

namespace rf {

namespace {
void switchOn(const Ref<Animator>& anim, bool on) {
    anim->setEnabled(on);
}
Animator& animatorOf(const Ref<GameObject>& object) {
    Animator* anim = object->getComponent<Animator>();
    // Names the object in the error, so a wrongly set up trigger can be traced to its target in
    // the scene.
    if (!anim) throw NullReferenceError("'" + object->name + "' has no animation");
    return *anim;
}
}  // namespace

// ---- EnabaleAnimationWithTime ----------------------------------------------------------------

void EnabaleAnimationWithTime::begin() {
    switchOn(anim, false);
}

void EnabaleAnimationWithTime::act(GameObject&, uint8_t) {
    // The string must match the method name registered in describe().
    later("OnAnim", timeToEnable);
}

void EnabaleAnimationWithTime::OnAnim() {
    switchOn(anim, true);
    // Retiring waits until the delayed start has run, not the moment of entry. On level 12 with
    // last challenge 4 the trigger ends here; with last challenge 9, or on level 39, it stays
    // live.
    if (!scripting::timedAnimationRearms()) retire();
}

void EnabaleAnimationWithTime::describe(TypeBuilder<EnabaleAnimationWithTime>& t) {
    t.field("anim", &EnabaleAnimationWithTime::anim)
        .field("timeToEnable", &EnabaleAnimationWithTime::timeToEnable)
        .method("OnAnim", &EnabaleAnimationWithTime::OnAnim);
}

// ---- EnableAnimationWithTime -----------------------------------------------------------------

void EnableAnimationWithTime::begin() {
    switchOn(anim, false);
}

void EnableAnimationWithTime::act(GameObject&, uint8_t) {
    later("EnalbeAnim", timerrr);
    // Both timers count from the entry, not from each other: with `timerrr` at 5 the panel is back
    // at 3 s, two seconds before the animation starts.
    later("ControlEnable", kControlsBackSeconds);
}

void EnableAnimationWithTime::EnalbeAnim() {
    switchOn(anim, true);
}

void EnableAnimationWithTime::ControlEnable() {
    level().HUDPanel->setActive(true);
}

void EnableAnimationWithTime::describe(TypeBuilder<EnableAnimationWithTime>& t) {
    t.field("anim", &EnableAnimationWithTime::anim)
        .field("timerrr", &EnableAnimationWithTime::timerrr)
        .method("EnalbeAnim", &EnableAnimationWithTime::EnalbeAnim)
        .method("ControlEnable", &EnableAnimationWithTime::ControlEnable);
}

// ---- EnabeleAnimation ------------------------------------------------------------------------

void EnabeleAnimation::begin() {
    switchOn(anim, false);
}

void EnabeleAnimation::PlayNow() {
    // The object is shown first because switching on the animator alone would leave a hidden
    // object hidden.
    anim->gameObject().setActive(true);
    switchOn(anim, true);
}

bool EnabeleAnimation::usedUp() const {
    // Levels 32 and 41 upward keep the trigger live; on level 40 it is used up.
    return !scripting::animationStartersRearm();
}

void EnabeleAnimation::describe(TypeBuilder<EnabeleAnimation>& t) {
    t.field("anim", &EnabeleAnimation::anim).method("PlayNow", &EnabeleAnimation::PlayNow);
}

// ---- PlayAnimation ---------------------------------------------------------------------------

void PlayAnimation::act(GameObject&, uint8_t) {
    animatorOf(animatedObj).setEnabled(true);
}

bool PlayAnimation::usedUp() const {
    return !scripting::animationStartersRearm();
}

void PlayAnimation::describe(TypeBuilder<PlayAnimation>& t) {
    t.field("animatedObj", &PlayAnimation::animatedObj);
}

// ---- EnablEAnimator --------------------------------------------------------------------------

void EnablEAnimator::begin() {
    // An unset object is passed over at the start, but one that is set and has no Animator throws
    // here already, before anyone rides in.
    if (ObjectToAnimate) animatorOf(ObjectToAnimate).setEnabled(false);
}

void EnablEAnimator::act(GameObject&, uint8_t) {
    animatorOf(ObjectToAnimate).setEnabled(true);
}

void EnablEAnimator::describe(TypeBuilder<EnablEAnimator>& t) {
    t.field("ObjectToAnimate", &EnablEAnimator::ObjectToAnimate);
}

// ---- GenericAnimatorEnabler ------------------------------------------------------------------

void GenericAnimatorEnabler::begin() {
    if (animatedObj && animatedObj->enabled()) animatedObj->setEnabled(false);
}

void GenericAnimatorEnabler::act(GameObject&, uint8_t) {
    switchOn(animatedObj, true);
}

void GenericAnimatorEnabler::describe(TypeBuilder<GenericAnimatorEnabler>& t) {
    t.field("animatedObj", &GenericAnimatorEnabler::animatedObj);
}

// ---- EnableAnimLevel3 and the starters shaped like it ----------------------------------------

void EnableAnimLevel3::begin() {
    // ANimatedLoggg and enableRaftAnim pass false, so their animator keeps the state the scene
    // gave it until act() switches it on.
    if (waitsSwitchedOff_) switchOn(anim, false);
}

void EnableAnimLevel3::act(GameObject&, uint8_t) {
    switchOn(anim, true);
}

void EnableAnimLevel3::describe(TypeBuilder<EnableAnimLevel3>& t) {
    t.field("anim", &EnableAnimLevel3::anim);
}

void ANimatedLoggg::describe(TypeBuilder<ANimatedLoggg>& t) {
    // Content calls this field `stoneJump`, but it fills the inherited `anim`. The type is spelled
    // out because &ANimatedLoggg::anim has the member-pointer type of the base class,
    // EnableAnimLevel3.
    t.field<Ref<Animator>>("stoneJump", &ANimatedLoggg::anim);
}

void enableRaftAnim::describe(TypeBuilder<enableRaftAnim>& t) {
    t.field<Ref<Animator>>("anim", &enableRaftAnim::anim);
}

// ---- AnimaionEnablerForLevel22 ---------------------------------------------------------------

void AnimaionEnablerForLevel22::begin() {
    // Exactly the first two entries are used: at() throws when the list is shorter, and further
    // entries are left alone.
    switchOn(anim.at(0), false);
    switchOn(anim.at(1), false);
}

void AnimaionEnablerForLevel22::act(GameObject&, uint8_t) {
    switchOn(anim.at(0), true);
    switchOn(anim.at(1), true);
}

void AnimaionEnablerForLevel22::describe(TypeBuilder<AnimaionEnablerForLevel22>& t) {
    t.field("anim", &AnimaionEnablerForLevel22::anim);
}

// ---- DisableAnimation ------------------------------------------------------------------------

void DisableAnimation::begin() {
    // Makes sure the animation is running, so that the later entry has something to stop.
    if (anim) switchOn(anim, true);
    GameObject* camera = GameObject::findWithTag("MainCamera");
    // Replaces whatever `cams` held before, and leaves it empty when no object carries the tag.
    cams = camera ? camera->refAs<GameObject>() : Ref<GameObject>();
}

void DisableAnimation::act(GameObject&, uint8_t) {
    switchOn(anim, false);
    // The level's follow camera rig carries the "MainCamera" tag too, and it is the only view of
    // the ride: switching it off would leave the screen black. Only another tagged camera goes.
    if (!cams) return;
    const LevelManager* level = LevelManager::inst.get();
    // Compares object identity, not the tag. With no LevelManager there is no rig to compare with,
    // and the tagged camera is switched off.
    if (level && level->mainCamera.get() == cams.get()) return;
    cams->setActive(false);
}

void DisableAnimation::describe(TypeBuilder<DisableAnimation>& t) {
    t.field("anim", &DisableAnimation::anim).field("cams", &DisableAnimation::cams);
}

void registerAnimationTriggers() {
    registerType<EnabaleAnimationWithTime>("EnabaleAnimationWithTime");
    registerType<EnableAnimationWithTime>("EnableAnimationWithTime");
    registerType<EnabeleAnimation>("EnabeleAnimation");
    registerType<PlayAnimation>("PlayAnimation");
    registerType<EnablEAnimator>("EnablEAnimator");
    registerType<GenericAnimatorEnabler>("GenericAnimatorEnabler");
    registerType<EnableAnimLevel3>("EnableAnimLevel3");
    registerType<ANimatedLoggg>("ANimatedLoggg");
    registerType<enableRaftAnim>("enableRaftAnim");
    registerType<AnimaionEnablerForLevel22>("AnimaionEnablerForLevel22");
    registerType<DisableAnimation>("DisableAnimation");
}

}  // namespace rf
