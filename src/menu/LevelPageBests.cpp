/*
 * Shows the player's best result on a completed level's marker, creating the label the first time
 * it is needed and reusing it later.
 */
#include "menu/LevelPageBests.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "state/RideKeys.h"

namespace rf::menu {

namespace {
constexpr const char* kBestLabel = "PersonalBest";

Label& bestLabel(GameObject& marker) {
    // A label already under the marker is returned as it is; the look below is given only to a new
    // one.
    if (Transform* found = marker.transform().find(kBestLabel))
        if (Label* label = found->gameObject().getComponent<Label>()) return *label;
    auto object = Engine::current().createObject(kBestLabel, &marker.transform());
    UiRect& rect = object->addComponent<UiRect>();
    rect.setAnchorPreset("bottom");
    rect.anchoredPosition = Vec2(0, 76);
    rect.sizeDelta = Vec2(180, 26);
    Label& label = object->addComponent<Label>();
    label.fontSize = 17;
    label.bold = true;
    label.alignment = TextAlign::MiddleCenter;
    label.color = Color{1.0f, 0.93f, 0.62f, 1.0f};
    label.outlineColor = Color{0.04f, 0.10f, 0.30f, 0.85f};
    label.outlineWidth = 1.5f;
    label.wrap = false;
    return label;
}
}  // namespace

void showPersonalBest(GameObject& completedMarker, GameMode mode, int level, bool completed) {
    // The best is looked up only for a completed level with rides switched on; otherwise it counts
    // as none.
    const auto best = completed && rides::switchedOn() ? rides::personalBest(mode, level) : std::nullopt;
    Transform* existing = completedMarker.transform().find(kBestLabel);
    if (!best) {
        // With nothing to show, an existing label is hidden and none is created.
        if (existing) existing->gameObject().setActive(false);
        return;
    }
    Label& label = bestLabel(completedMarker);
    label.text = rides::bestText(*best);
    // Needed for a reused label, which an earlier call may have hidden.
    label.gameObject().setActive(true);
}

}  // namespace rf::menu
