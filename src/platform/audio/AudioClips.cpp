#include "platform/audio/AudioClips.h"

#include <functional>
#include <map>

#include "platform/audio/ClipRecipes.h"

namespace rf {
namespace {
using Recipe = std::function<AudioClipRef()>;

const std::map<std::string, Recipe>& recipeTable() {
    static const std::map<std::string, Recipe> table = {
        {"engine", recipes::engineLoop},
        {"crash", recipes::crash},
        {"bonesCrack", recipes::bonesCrack},
        {"crowdCheer", recipes::crowdCheer},
        {"coin", recipes::coin},
        {"checkpoint", recipes::checkpointChime},
        {"countdownBeep", recipes::countdownBeep},
        {"fireworks", recipes::fireworks},
        {"thunder", [] { return recipes::thunder("thunder", 0x7A1Du); }},
        {"thunder2", [] { return recipes::thunder("thunder2", 0x2B0Du); }},
        {"thunder3", [] { return recipes::thunder("thunder3", 0x3C77u); }},
        {"rain", recipes::rainLoop},
        {"menuMusic", recipes::menuMusic},
        {"levelMusic", recipes::levelMusic},
        {"click", recipes::buttonClick},
        {"levelComplete", recipes::levelComplete},
        {"levelFailed", recipes::levelFailed},
    };
    return table;
}

std::map<std::string, AudioClipRef>& cache() {
    static std::map<std::string, AudioClipRef> made;
    return made;
}
}  // namespace

AudioClipRef AudioClips::get(const std::string& name) {
    auto& made = cache();
    if (auto it = made.find(name); it != made.end()) return it->second;
    const auto& table = recipeTable();
    auto recipe = table.find(name);
    if (recipe == table.end()) return nullptr;
    AudioClipRef clip = recipe->second();
    made.emplace(name, clip);
    return clip;
}

bool AudioClips::has(const std::string& name) { return recipeTable().count(name) > 0; }

std::vector<std::string> AudioClips::names() {
    std::vector<std::string> out;
    for (const auto& [name, recipe] : recipeTable()) out.push_back(name);
    return out;
}

}  // namespace rf
