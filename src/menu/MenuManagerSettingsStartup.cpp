// MenuManager: the settings as the menu finds them two seconds after it starts: the stored
// quality step applied and marked, the volume sliders matched with their stored values.
#include "menu/MenuManager.h"
#include "menu/MenuObjects.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Guarded.h"
#include "platform/ui/Slider.h"
#include "state/Keys.h"
#include "state/SettingsVolumes.h"

namespace rf {

void MenuManager::OnStartChecking() {
    guarded(this, "quality at start", [&] {
        const int step = state::has(keys::qualityLevel) ? state::get(keys::qualityLevel) : 1;
        state::set(keys::qualityLevel, step);
        for (int i = 0; i < 3; ++i) {
            if (i == step) settings::applyQualityLevel(settings::menuQualityLevel(i));
            if (static_cast<size_t>(i) < qualityObjects.size()) menu::show(qualityObjects, i, i == step);
        }
    });
}

void MenuManager::InitilizeSoundsss() {
    guarded(this, "sound volume at start", [&] {
        if (Slider* slider = soundVolumeSlider.get()) {
            const float volume = settings::matchSliderWithStore(*slider, keys::setSoundVolume);
            AudioListener::setVolume(volume);
            // A volume stored at zero reads as off, as the slider showed it when it was left.
            menu::show(soundTick, soundonoff && volume >= settings::kAudibleVolume);
        }
    });
    guarded(this, "music volume at start", [&] {
        if (Slider* slider = musicVolumeSlider.get()) {
            const float volume = settings::matchSliderWithStore(*slider, keys::setMusicVolume);
            if (AudioSource* music = mainmenumusic.get()) music->setVolume(volume);
            menu::show(musicTick, musiconoff && volume >= settings::kAudibleVolume);
        }
    });
    setModePageLocks();
}

}  // namespace rf
