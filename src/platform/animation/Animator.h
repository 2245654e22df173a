#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/PoseBinder.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

// Plays an animator controller on its object: parameters pick states, states play keyframed
// clips, layers blend over each other, clip events call named methods on the object's
// components. Advanced by the AnimationSystem with the game's scaled frame time.
//
// Switched off (or on an inactive object) it holds the pose it reached. Switched on again it
// starts over from each layer's default state, unless keepStateOnDisable is set; parameter
// values and layer weights are kept either way.
class Animator : public Component {
  public:
    Animator();
    ~Animator() override;
    static void describe(TypeBuilder<Animator>& t);
    using Component::describe;

    const AnimatorControllerRef& controller() const { return controller_; }
    void setController(AnimatorControllerRef controller);

    // Unknown names and names of the wrong kind are warned about once and ignored.
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    // A set trigger stays set until a transition uses it or it is reset.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;

    int layerCount() const;
    // Weight of layer `index` in [0, 1]; the first layer always plays at full weight.
    void setLayerWeight(int index, float weight);
    float getLayerWeight(int index) const;

    float speed() const { return speed_; }
    void setSpeed(float speed);  // negative or NaN reads as 0
    bool keepStateOnDisable = false;

    std::string currentStateName(int layer = 0) const;
    bool isInState(const std::string& state, int layer = 0) const;
    // Play time of the current state over its clip length (keeps growing past 1).
    float normalizedTime(int layer = 0) const;
    bool isInTransition(int layer = 0) const;
    // Jumps straight to a state; false when there is no such state.
    bool play(const std::string& state, int layer = 0, float normalizedTime = 0.0f);

    // One animation step of `dt` scaled seconds (the AnimationSystem calls this each frame).
    void update(float dt);

    void OnDisable() override;

  private:
    struct Playback {
        int state = -1;  // -1: the layer has not started
        float time = 0;  // seconds of clip time since the state was entered
    };
    struct LayerRuntime {
        Playback current;
        Playback previous;  // the state being faded out
        bool blending = false;
        float blendElapsed = 0;
        float blendSeconds = 0;
        float weight = 1;
    };
    struct Fired {
        const AnimationEvent* event;
        AnimationClipRef clip;  // keeps the event alive while it is dispatched
    };

    void prepare();
    void enter(int layerIndex, int state, float time);
    void advance(int layerIndex, Playback& p, float dt, bool fireEvents);
    bool tryTransition(int layerIndex, float prevNormalized);
    void writePose();
    void dispatchEvents();
    float clipLength(int layerIndex, int state) const;
    int parameterFor(const std::string& name, AnimatorParameter::Kind kind) const;

    AnimatorControllerRef controller_;
    AnimatorControllerRef prepared_;  // the controller the runtime below was made for
    std::vector<char> values_;        // parameter values (bools and set triggers)
    std::vector<LayerRuntime> layers_;
    PoseBinder binder_;
    std::vector<PropertyValue> pose_;
    // Per-layer samples, kept between updates to spare allocations.
    std::vector<PropertyValue> scratchCurrent_, scratchPrevious_;
    std::vector<char> scratchInCurrent_, scratchInPrevious_;
    std::vector<Fired> fired_;
    float speed_ = 1.0f;
    bool restart_ = false;  // set when switched off: the next update starts over
    mutable std::set<std::string> warned_;
};

}  // namespace rf
