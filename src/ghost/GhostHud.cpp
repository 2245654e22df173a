/*
 * Draws the ghost's progress and the finish note onto UI that the GameManager already holds. Each
 * call looks its panels up afresh and does nothing when they are absent, so GhostHud itself keeps
 * no state. The text functions only format numbers, while the show functions find or make a label,
 * then set its text and colour.
 */
#include "ghost/GhostHud.h"

#include <cmath>
#include <cstdio>

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace rf::ghost {

namespace {
constexpr const char* kGapLabel = "GhostGap";
constexpr const char* kNoteLabel = "BestNote";
constexpr Color kGhostBlue{0.62f, 0.82f, 1.0f, 1.0f};

// The parent of the opponent's slider, switched on and off as a whole. It is null when the
// manager, the slider or its parent is missing.
GameObject* progressHolder() {
    GameManager* gm = GameManager::instance.get();
    Slider* bar = gm ? gm->AI_PlayerDirection.get() : nullptr;
    return bar ? bar->gameObject().parentObject() : nullptr;
}

// A label of ours under `parent`, made the first time it is asked for.
Label& labelUnder(GameObject& parent, const char* name, const char* anchors, Vec2 position, Vec2 size,
                  float fontSize, TextAlign align) {
    // Found by name, so repeated calls reuse one label instead of stacking new ones. The layout
    // and font settings below apply only when it is made; callers set the text and colour each
    // time.
    if (Transform* found = parent.transform().find(name))
        if (Label* label = found->gameObject().getComponent<Label>()) return *label;
    auto object = Engine::current().createObject(name, &parent.transform());
    UiRect& rect = object->addComponent<UiRect>();
    rect.setAnchorPreset(anchors);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    Label& label = object->addComponent<Label>();
    label.fontSize = fontSize;
    label.alignment = align;
    label.bold = true;
    label.wrap = false;
    label.outlineColor = Color{0.05f, 0.08f, 0.14f, 0.9f};
    return label;
}
}  // namespace

std::string GhostHud::gapText(float ghostAheadMetres) {
    // Rounds to whole metres before testing for zero: 0.4 m reads "Ghost alongside", 0.6 m reads
    // "Ghost 1 m ahead" and -12.3 m reads "Ghost 12 m behind".
    const int metres = static_cast<int>(std::lround(std::fabs(ghostAheadMetres)));
    if (metres == 0) return "Ghost alongside";
    char buf[48];
    std::snprintf(buf, sizeof buf, "Ghost %d m %s", metres, ghostAheadMetres > 0 ? "ahead" : "behind");
    return buf;
}

std::string GhostHud::completionText(bool newBest, std::optional<float> previousBest, float time) {
    char buf[64];
    if (newBest && previousBest)
        std::snprintf(buf, sizeof buf, "New best!\n%.2f s faster", *previousBest - time);
    else if (newBest)
        std::snprintf(buf, sizeof buf, "New best!");
    else if (previousBest)
        std::snprintf(buf, sizeof buf, "Best %.2f s\n%.2f s slower", *previousBest, time - *previousBest);
    else
        return "";
    return buf;
}

void GhostHud::showProgress(float ghostToFinish, float playerToFinish) {
    GameManager* gm = GameManager::instance.get();
    GameObject* holder = progressHolder();
    // A holder is only found through the ghost's slider, so ghostBar needs no null check below;
    // playerBar does.
    if (!gm || !holder) return;
    Slider* ghostBar = gm->AI_PlayerDirection.get();
    Slider* playerBar = gm->playerDirection.get();
    // Recolours only on the change from hidden to shown, not on each call.
    if (!holder->activeSelf()) {
        holder->setActive(true);
        // The opponent's orange turns the ghost's pale blue.
        if (Transform* fill = ghostBar->transform().find("Fill Area/Fill"))
            if (UiImage* image = fill->gameObject().getComponent<UiImage>()) image->color = kGhostBlue;
    }
    // Both bars need the same maximum, or equal distances would show as different lengths.
    if (playerBar && ghostBar->maxValue() != playerBar->maxValue())
        ghostBar->setMaxValue(playerBar->maxValue());
    // The bar fills as the distance shrinks: with a maximum of 200 and 50 left to go, it stands at
    // 150.
    ghostBar->setValue(ghostBar->maxValue() - ghostToFinish);
    Label& gap =
        labelUnder(*holder, kGapLabel, "right", Vec2(200, 0), Vec2(200, 30), 20, TextAlign::MiddleLeft);
    gap.color = kGhostBlue;
    // The one with less left to go is ahead: player 80 and ghost 65 gives +15, "Ghost 15 m ahead".
    gap.text = gapText(playerToFinish - ghostToFinish);
    gap.gameObject().setActive(true);
}

void GhostHud::hideProgress() {
    if (GameObject* holder = progressHolder()) {
        // The label is switched off itself as well as its holder, so it stays hidden if the holder
        // is turned on for something else. showProgress turns it back on.
        if (Transform* gap = holder->transform().find(kGapLabel)) gap->gameObject().setActive(false);
        holder->setActive(false);
    }
}

void GhostHud::showCompletionNote(bool newBest, std::optional<float> previousBest, float time) {
    GameManager* gm = GameManager::instance.get();
    GameObject* panel = gm ? gm->LevelCompletepanel.get() : nullptr;
    Transform* card = panel ? panel->transform().find("Card") : nullptr;
    const std::string text = completionText(newBest, previousBest, time);
    if (!card || text.empty()) return;
    Label& note = labelUnder(card->gameObject(), kNoteLabel, "topLeft", Vec2(60, -84), Vec2(170, 56), 20,
                             TextAlign::UpperLeft);
    note.color = newBest ? Color{1.0f, 0.84f, 0.25f, 1.0f} : Color{0.85f, 0.90f, 0.95f, 1.0f};
    note.text = text;
}

}  // namespace rf::ghost
