#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace rf {

struct AnimatorParameter {
    enum class Kind { Bool, Trigger };
    std::string name;
    Kind kind = Kind::Bool;
    bool defaultValue = false;
};

// A parameter test: a bool equal to `expected`, or a trigger that is set (expected true).
struct TransitionCondition {
    int parameter = -1;
    bool expected = true;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<TransitionCondition> conditions;  // all must hold
    // When set, the transition may only fire once the source state's normalised time reaches it
    // (in a looping state: each time a repeat passes that point).
    std::optional<float> exitTime;
    float blendSeconds = 0;  // cross-fade length; 0 switches at once
    float offset = 0;        // normalised start time in the target state
    bool toSelf = false;     // an any-state transition may restart the state it is in
};

struct AnimatorState {
    std::string name;
    AnimationClipRef clip;  // may be empty: the state drives nothing
    float speed = 1;
    std::vector<int> curveSlots;  // per clip curve: index into AnimatorController::bindings
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;  // the first layer always plays at full weight
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in priority order; any-state ones first
};

// A state machine definition: parameters, layers of states with clips, and transitions.
// Shared, never changed after link(), by every animator that uses it.
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    // Every (path, property) any clip drives, in a fixed order.
    std::vector<std::pair<std::string, AnimatedProperty>> bindings;

    int parameterIndex(const std::string& name) const;  // -1 when unknown
    int stateIndex(int layer, const std::string& name) const;

    // Works out bindings and curve slots and checks references; throws std::invalid_argument.
    void link();
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace rf
