/*
 * Keeps sliders and stored volumes in step, and turns quality steps into platform levels.
 */
#include "state/SettingsVolumes.h"

#include "platform/render/RenderSettings.h"
#include "platform/ui/Slider.h"

namespace rf::settings {

float matchSliderWithStore(Slider& slider, const FloatKey& key) {
    // An absent key yields the slider's own value, so the comparison finds them equal and the else
    // branch writes it.
    const float stored = Store::getFloat(key, slider.value());
    if (stored != slider.value()) {
        slider.setValueWithoutNotify(stored);
    } else {
        Store::setFloat(key, slider.value());
    }
    return slider.value();
}

int menuQualityLevel(int step) {
    return step >= 0 && step <= 2 ? step : -1;
}

int levelQualityLevel(int step) {
    // Step 1 gives level 3 here but level 1 in the menu.
    constexpr int kLevels[] = {2, 3, 5};
    return step >= 0 && step <= 2 ? kLevels[step] : -1;
}

void applyQualityLevel(int level) {
    if (level >= 0) RenderSettings::active().setQualityLevel(level);
}

}  // namespace rf::settings
