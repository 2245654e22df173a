/*
 * Looks up parameters and states by name and readies a controller definition for playback. link()
 * has to run after the parameters, layers and clips are filled in and before an animator uses
 * them: it gives each driven (path, property) pair one slot and checks the indexes that the
 * animator later uses unchecked. It throws at the first bad reference, leaving bindings and slots
 * possibly half built, so a controller that failed must not be played.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

namespace rf {

// With duplicate names the first entry wins, here and in stateIndex().
int AnimatorController::parameterIndex(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(int layer, const std::string& name) const {
    // A bad layer gives the same -1 as an unknown name; Animator::play() relies on that before it
    // indexes its layers.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::link() {
    bindings.clear();
    // Returns the pair's index in bindings and appends it on first use. Clips that drive the same
    // property of the same path thus share a slot, which is what lets states and layers blend.
    auto slotFor = [&](const AnimationCurve& c) {
        auto key = std::make_pair(c.path, c.property);
        auto it = std::find(bindings.begin(), bindings.end(), key);
        if (it != bindings.end()) return static_cast<int>(it - bindings.begin());
        bindings.push_back(key);
        return static_cast<int>(bindings.size() - 1);
    };
    for (size_t li = 0; li < layers.size(); ++li) {
        AnimatorLayer& layer = layers[li];
        const std::string where = "layer " + std::to_string(li) + ": ";
        if (layer.states.empty()) throw std::invalid_argument(where + "a layer needs at least one state");
        if (layer.defaultState < 0 || layer.defaultState >= static_cast<int>(layer.states.size()))
            throw std::invalid_argument(where + "the default state does not exist");
        for (AnimatorState& state : layer.states) {
            // Emptied first, so linking again does not append a second set of slots.
            state.curveSlots.clear();
            if (state.clip)
                for (const AnimationCurve& c : state.clip->curves) state.curveSlots.push_back(slotFor(c));
        }
        const int stateCount = static_cast<int>(layer.states.size());
        for (const AnimatorTransition& t : layer.transitions) {
            if (t.from != AnimatorTransition::kAnyState && (t.from < 0 || t.from >= stateCount))
                throw std::invalid_argument(where + "a transition starts at a state that does not exist");
            if (t.to < 0 || t.to >= stateCount)
                throw std::invalid_argument(where + "a transition leads to a state that does not exist");
            // With neither, the transition would fire as soon as its source state was tested.
            if (t.conditions.empty() && !t.exitTime)
                throw std::invalid_argument(where + "a transition needs a condition or an exit time");
            for (const TransitionCondition& c : t.conditions) {
                if (c.parameter < 0 || c.parameter >= static_cast<int>(parameters.size()))
                    throw std::invalid_argument(where + "a transition tests a parameter that does not exist");
                if (parameters[c.parameter].kind == AnimatorParameter::Kind::Trigger && !c.expected)
                    throw std::invalid_argument(where + "trigger '" + parameters[c.parameter].name +
                                                "' can only be tested for being set (true)");
            }
        }
        // Any-state transitions are looked at first, whatever order content listed them in.
        std::stable_partition(
            layer.transitions.begin(), layer.transitions.end(),
            [](const AnimatorTransition& t) { return t.from == AnimatorTransition::kAnyState; });
    }
}

}  // namespace rf
