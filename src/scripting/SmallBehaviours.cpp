/*
 * Implements small behaviours that are driven by named calls rather than by trigger entry. The
 * level content reaches them through the method names bound in `describe`, and those that affect
 * the game pass the work on to the running level controller. The remaining types only give content
 * names something to bind to.
 */
#include "scripting/SmallBehaviours.h"

#include <stdexcept>

#include "level/GameManager.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

// Values other than the two tested, including the default 0, do nothing.
void animBehaviour::OnStateExit() {
    if (currentAnimation == kSwitchOff) {
        gameObject().setActive(false);
    } else if (currentAnimation == kCloseReviveOffer) {
        // Fetching the controller first means that outside a level this throws before the panel is
        // touched.
        GameManager& gm = level();
        gm.LevelFailedPanel->transform().child(1).gameObject().setActive(false);
        gm.cancel();
    }
}

void animBehaviour::describe(TypeBuilder<animBehaviour>& t) {
    t.field("currentAnimation", &animBehaviour::currentAnimation)
        .method("OnStateExit", &animBehaviour::OnStateExit);
}

// Names other than the exact "credits" are ignored.
void EventManager::_event(const std::string& name) {
    if (name == "credits") level().Buttonsargs("Home");
}

void EventManager::describe(TypeBuilder<EventManager>& t) {
    t.method("_event", &EventManager::_event);
}

// Nothing here catches the exception, so it reaches whoever invoked the method.
void ThrowMeAnException::CrashForMe() {
    throw std::runtime_error("Button press exception");
}

void ThrowMeAnException::describe(TypeBuilder<ThrowMeAnException>& t) {
    t.method("CrashForMe", &ThrowMeAnException::CrashForMe);
}

namespace {
// `animname` is kept for the content; the behaviour does nothing.
class AnimatorBehaviour : public StartOnlyBehaviour {
  public:
    std::string animname;
    static void describe(TypeBuilder<AnimatorBehaviour>& t) {
        t.field("animname", &AnimatorBehaviour::animname);
    }
};
}  // namespace

void registerSmallBehaviours() {
    registerType<animBehaviour>("animBehaviour");
    registerType<AnimatorBehaviour>("AnimatorBehaviour");
    registerType<EventManager>("EventManager");
    registerType<ThrowMeAnException>("ThrowMeAnException");
    // The number only makes each instantiation a distinct type, so every name gets its own; a new
    // name needs an unused number.
    registerType<ContentOnly<0>>("empty");
    registerType<ContentOnly<1>>("soundEnablee");
    registerType<ContentOnly<2>>("Scaler");
    registerType<ContentOnly<3>>("OpenPipeAnimator");
    registerType<ContentOnly<4>>("LevelSelectionManager");
    registerType<ContentOnly<5>>("LevelThingsManager");
    registerType<ContentOnly<6>>("LevelsRotatingScript");
    registerType<ContentOnly<7>>("MakeAnimationGoFasterReviveAnim");
    registerType<ContentOnly<8>>("Projectile");
    registerType<ContentOnly<9>>("HUDFPS");
}

}  // namespace rf
