/*
 * Turns the number of completed levels into a 0 to 1 share of a progress bar, then animates the
 * bar towards it. Start does the counting once, writes the percentage text and, at a full share,
 * the unlock texts and stored flag. LateUpdate then moves the bar each frame until it shows the
 * share Start left in SliderValue.
 */
#include "ai/MultiplayerStats.h"

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/text/Format.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "state/Keys.h"
#include "state/Levels.h"

namespace rf {

void MultiplayerStats::describe(TypeBuilder<MultiplayerStats>& b) {
    b.field("Percentage", &MultiplayerStats::Percentage)
        .field("title", &MultiplayerStats::title)
        .field("info_1", &MultiplayerStats::info_1)
        .field("info_2", &MultiplayerStats::info_2);
}

namespace {
void setText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}
}  // namespace

void MultiplayerStats::Start() {
    if (Slider* own = gameObject().getComponent<Slider>()) slider = own->refAs<Slider>();
    // Both counters feed one sum: 20 and 10 completed levels give 30 of 40, so SliderValue is 0.75
    // and the text reads "75 %".
    const int done = Store::getInt(keys::Levels, keys::Levels.defaultValue) +
                     Store::getInt(keys::LevelsSecondMode, keys::LevelsSecondMode.defaultValue);
    // More than the 40 levels the race mode needs still reads as a full bar (not "125 %").
    SliderValue =
        math::clamp(static_cast<float>(done) / static_cast<float>(levels::kRaceUnlockSum), 0.0f, 1.0f);
    Slider* bar = slider.get();
    if (bar && SliderValue != bar->maxValue()) {
        bar->setValue(0.0f);
    } else {
        setText(title, "CONGRATULATIONS");
        setText(info_1, "YOU HAVE ACHIEVED SOMETHING");
        setText(info_2, "YOUR MULTIPLAYER MODE IS UNLOCKED. ENJOY MULTIPLAYER LEVELS");
        Store::setInt(keys::MultiPlayer, 1);
    }
    setText(Percentage, text::concat(SliderValue * 100.0f, " %"));
}

void MultiplayerStats::LateUpdate() {
    Slider* bar = slider.get();
    if (!bar || bar->value() == SliderValue) return;
    // t grows by 0.5 a second and is clamped to 1, so the bar arrives after two seconds; with a
    // share of 0.75 it shows 0.375 after one. On arrival the values are equal and the early return
    // ends the animation.
    t += 0.5f * Time::deltaTime();
    bar->setValue(math::lerp(0.0f, SliderValue, math::clamp(t, 0.0f, 1.0f)));
}

}  // namespace rf
