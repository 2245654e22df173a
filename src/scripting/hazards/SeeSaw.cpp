/*
 * Holds the see-saw's parts switched off from Start and switches them on together, a short delay
 * after EnableSeeSawFunction is called. The delay runs through a named call, which OnDestroy
 * cancels. A second component hides the see-saw, shows the last obstacle and sets a new gravity.
 */
#include "scripting/hazards/SeeSaw.h"

#include "platform/animation/Animator.h"
#include "platform/core/Guarded.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsSettings.h"
#include "scripting/hazards/HazardHelpers.h"

namespace rf {

void EnableSeeSaw::Start() {
    ins = refAs<Behaviour>();
    switchAll(false);
}

void EnableSeeSaw::switchAll(bool on) {
    // Each part is optional; one that is missing or fails leaves the others to switch.
    guarded("see-saw animation", [&] {
        if (Animator* a = seeSaw.get()) a->setEnabled(on);
    });
    for (const Ref<GameObject>& o : flyObjects) guarded("see-saw flyer", [&] { hazards::setShown(o, on); });
    guarded("see-saw last obstacle", [&] { hazards::setShown(FinalObstacle, on); });
}

void EnableSeeSaw::EnableSeeSawFunction() {
    // The text matches the name describe gives the method; with kDelay at 0.35 the parts come on
    // about a third of a second later.
    invoke("NewFunn", kDelay);
}

void EnableSeeSaw::NewFunn() {
    switchAll(true);
}

void EnableSeeSaw::OnDestroy() {
    cancelInvoke();
    // Cleared only while it still points here, so a see-saw that has put itself in ins since then
    // keeps its place.
    if (ins.get() == this) ins = Ref<Behaviour>();
}

void OnOrOffScript::HideSeeSaw() {
    hazards::setShown(seeSaw, false);
    hazards::setShown(finalObs, true);
    PhysicsSettings::global().setGravity(Vec3(0.0f, -15.0f, 0.0f));
}

void EnableSeeSaw::describe(TypeBuilder<EnableSeeSaw>& t) {
    t.field("seeSaw", &EnableSeeSaw::seeSaw)
        .field("flyObjects", &EnableSeeSaw::flyObjects)
        .field("FinalObstacle", &EnableSeeSaw::FinalObstacle)
        .method("EnableSeeSawFunction", &EnableSeeSaw::EnableSeeSawFunction)
        .method("NewFunn", &EnableSeeSaw::NewFunn);
}

void OnOrOffScript::describe(TypeBuilder<OnOrOffScript>& t) {
    t.field("seeSaw", &OnOrOffScript::seeSaw)
        .field("finalObs", &OnOrOffScript::finalObs)
        .method("HideSeeSaw", &OnOrOffScript::HideSeeSaw);
}

}  // namespace rf
