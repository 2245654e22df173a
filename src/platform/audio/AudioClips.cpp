#include "platform/audio/AudioClips.h"

#include <map>

namespace rf {
namespace {
std::map<std::string, AudioClips::Recipe>& recipes() {
    static std::map<std::string, AudioClips::Recipe> table;
    return table;
}

std::map<std::string, AudioClipRef>& cache() {
    static std::map<std::string, AudioClipRef> made;
    return made;
}
}  // namespace

void AudioClips::define(const std::string& name, Recipe recipe) {
    recipes()[name] = std::move(recipe);
    cache().erase(name);
}

AudioClipRef AudioClips::get(const std::string& name) {
    auto& made = cache();
    if (auto it = made.find(name); it != made.end()) return it->second;
    const auto& table = recipes();
    auto recipe = table.find(name);
    if (recipe == table.end() || !recipe->second) return nullptr;
    AudioClipRef clip = recipe->second();
    made.emplace(name, clip);
    return clip;
}

bool AudioClips::has(const std::string& name) {
    return recipes().count(name) > 0;
}

std::vector<std::string> AudioClips::names() {
    std::vector<std::string> out;
    for (const auto& [name, recipe] : recipes()) out.push_back(name);
    return out;
}

}  // namespace rf
