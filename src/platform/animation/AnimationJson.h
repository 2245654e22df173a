#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"

// Content forms of clips and animator controllers (docs/audio-animation.md). Readers throw
// std::invalid_argument naming the place of the problem ("layers: item 0: states: 'Idle': ...").
namespace rf {

AnimationClipRef parseAnimationClip(const nlohmann::json& j, const std::string& name);
// { "name": clip, ... }
std::map<std::string, AnimationClipRef> parseAnimationClips(const nlohmann::json& j);
AnimatorControllerRef parseAnimatorController(const nlohmann::json& j);

}  // namespace rf
