// Every behaviour a level can carry (the level-scripting, hazard and bike-state zone types) is
// used by at least one shipped scene or template: a behaviour nothing places is dead weight, or
// a course that forgot it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/core/TypeRegistry.h"
#include "riding/zones/ZoneTypes.h"
#include "scripting/ScriptingTypes.h"

namespace rf {
namespace {

// Behaviours not placed in any shipped content yet, each with the course meant to carry it (or
// why nothing carries it). Take a name off as its course places it; the test says when one is.
const std::map<std::string, std::string> kAwaitingTheirCourse = {
    // The page courses still being built.
    {"StablePoint1", "level 31 (its levelling step)"},
    {"MakeChild", "level 28 (the lift) or level 31 (the helicopter)"},
    {"UnChild", "level 28 (the lift) or level 31 (the helicopter)"},
    {"NormalBiikeeeeValues", "level 34 (the block it carries the bike on)"},
    {"StopBikeOnChineseHurdle", "a course of levels 11-40 with the hurdles"},
    {"StopBikeHeree", "a course of levels 11-40 with a stopping block"},
    {"StabelePointts", "a course of levels 11-40 that hides the controls on a block"},
    {"Bikeeeee", "a course of levels 11-40 with a tyre-started animation"},
    {"SpeedIncreasor", "a course of levels 11-40, or a race"},
    {"SpeedDecreasor", "a course of levels 11-40, or a race"},
    // Level 1 has a riding school of its own; this trigger would lock the buttons for the ride.
    {"EnableTutorials1stLevel", "none: level 1's riding school uses its own triggers"},
    // Nothing in the game has a credits roll, a test button or a behaviour-less marker to carry.
    {"EventManager", "none: no credits roll"},
    {"ThrowMeAnException", "none: a test button"},
    {"AnimatorBehaviour", "none: no effect"},
    {"empty", "none: no behaviour"},
    {"soundEnablee", "none: no behaviour"},
    {"Scaler", "none: no behaviour"},
    {"OpenPipeAnimator", "none: no behaviour"},
    {"LevelSelectionManager", "none: no behaviour"},
    {"LevelThingsManager", "none: no behaviour"},
    {"LevelsRotatingScript", "none: no behaviour"},
    {"MakeAnimationGoFasterReviveAnim", "none: no behaviour"},
    {"Projectile", "none: no behaviour"},
    {"HUDFPS", "none: no behaviour"},
};

// The names the level registries register. Registering again starts a type's description
// afresh, so a mark left on every type is gone from exactly those the registries register.
std::set<std::string> levelBehaviourNames() {
    registerScriptingTypes();
    registerZoneTypes();
    TypeRegistry& registry = TypeRegistry::global();
    const std::string mark = "\x01 registered before";
    for (const std::string& name : registry.names()) {
        ComponentType& type = const_cast<ComponentType&>(*registry.find(name));
        type.fields.push_back(FieldInfo{mark, "bool", {}, {}});
    }
    registerScriptingTypes();
    registerZoneTypes();
    std::set<std::string> out;
    for (const std::string& name : registry.names()) {
        ComponentType& type = const_cast<ComponentType&>(*registry.find(name));
        if (!type.fields.empty() && type.fields.back().name == mark)
            type.fields.pop_back();
        else
            out.insert(name);
    }
    return out;
}

void collectTypes(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (auto t = j.find("type"); t != j.end() && t->is_string()) out.insert(t->get<std::string>());
        for (const auto& [key, value] : j.items()) collectTypes(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j) collectTypes(value, out);
    }
}

std::set<std::string> typesInShippedContent() {
    std::set<std::string> out;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : std::filesystem::directory_iterator(contentRoot() / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            collectTypes(nlohmann::json::parse(in), out);
        }
    }
    return out;
}

TEST(LevelBehavioursUsed, EveryRegisteredLevelBehaviourIsPlacedInShippedContent) {
    const std::set<std::string> registered = levelBehaviourNames();
    ASSERT_GT(registered.size(), 50u) << "the level registries registered almost nothing";
    const std::set<std::string> used = typesInShippedContent();
    std::string unused, placedNow;
    for (const std::string& name : registered) {
        const bool awaited = kAwaitingTheirCourse.count(name) > 0;
        if (!used.count(name) && !awaited) unused += " " + name;
        if (used.count(name) && awaited) placedNow += " " + name;
    }
    EXPECT_EQ(unused, "") << "registered level behaviours no shipped scene or template uses";
    EXPECT_EQ(placedNow, "") << "placed now: take them off the list of behaviours awaiting their course";
    for (const auto& [name, course] : kAwaitingTheirCourse)
        EXPECT_TRUE(registered.count(name)) << name << " (awaiting " << course << ") is no level behaviour";
}

}  // namespace
}  // namespace rf
