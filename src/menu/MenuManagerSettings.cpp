// MenuManager: the settings panel: music and sound switches and sliders, the control scheme and
// the quality steps.
#include "menu/MenuManager.h"
#include "menu/MenuObjects.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Guarded.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Slider.h"
#include "state/Keys.h"
#include "state/SettingsVolumes.h"

namespace rf {

using menu::show;

// Handles a press by the button's name. The result tells the caller whether the name belonged to
// the settings; false means nothing was changed.
bool MenuManager::settingsButton(const std::string& btnName) {
    if (btnName == "Setting") {
        show(menuPanel, false);
        // The ticks are set before the panel appears, so it opens with the stored scheme marked.
        showControlTicks(state::get(keys::control));
        show(settingsPanel, true);
    } else if (btnName == "SettingBack") {
        show(settingsPanel, false);
        show(menuPanel, true);
    } else if (btnName == "musicOnOff") {
        musiconoff = !musiconoff;
        // Pausing keeps the place in the track, so switching back on resumes it instead of
        // starting over.
        if (AudioSource* music = mainmenumusic.get()) musiconoff ? music->unPause() : music->pause();
        show(musicTick, musiconoff);
    } else if (btnName == "SoundOnOff") {
        soundonoff = !soundonoff;
        // The sound switch acts on the listener, unlike the music switch, which acts on a single
        // source.
        AudioListener::setPaused(!soundonoff);
        AudioListener::setVolume(soundonoff ? 1.0f : 0.0f);
        show(soundTick, soundonoff);
    } else if (btnName == "control" || btnName == "control1") {
        const int scheme = btnName == "control" ? 0 : 1;
        state::set(keys::control, scheme);
        showControlTicks(scheme);
    } else {
        return false;
    }
    return true;
}

// Scheme 0 ticks the first entry and any other value the second. The size check matters because
// the list form of show throws past the end.
void MenuManager::showControlTicks(int scheme) {
    for (int i = 0; i < 2 && static_cast<size_t>(i) < enableSelectedController.size(); ++i)
        show(enableSelectedController, i, i == (scheme == 0 ? 0 : 1));
}

// The audio switches as the last menu left them: sound paused exactly while it is off.
void MenuManager::applyAudioSwitches() {
    AudioListener::setPaused(!soundonoff);
    show(soundTick, soundonoff);
    show(musicTick, musiconoff);
}

// Takes the slider's present value, applies it to the music, stores it and updates the tick. The
// tick follows the volume here: below kAudibleVolume it reads as off, and `musiconoff` is left
// unchanged.
void MenuManager::VolumeFunctionMusic() {
    Slider* slider = musicVolumeSlider.get();
    if (!slider) return;
    guarded(this, "music volume", [&] {
        if (AudioSource* music = mainmenumusic.get()) music->setVolume(slider->value());
        state::set(keys::setMusicVolume, slider->value());
        show(musicTick, slider->value() >= settings::kAudibleVolume);
    });
}

// Works like the music slider, but sets the listener's volume and leaves `soundonoff` alone.
void MenuManager::VolumeFunctionSound() {
    Slider* slider = soundVolumeSlider.get();
    if (!slider) return;
    guarded(this, "sound volume", [&] {
        AudioListener::setVolume(slider->value());
        state::set(keys::setSoundVolume, slider->value());
        show(soundTick, slider->value() >= settings::kAudibleVolume);
    });
}

// Moves the slider; applying and storing a volume is done in VolumeFunctionMusic.
void MenuManager::SetMusicVolume(float volume) {
    if (Slider* slider = musicVolumeSlider.get()) slider->setValue(volume);
}

void MenuManager::SetSoundVolume(float volume) {
    if (Slider* slider = soundVolumeSlider.get()) slider->setValue(volume);
}

// The choice is stored at once and applied half a second later. GameQuality reads qualityCount
// when it runs, so with several quick presses the last one decides.
void MenuManager::IncreaseQuality(int qualtyCount) {
    qualityCount = qualtyCount;
    state::set(keys::qualityLevel, qualtyCount);
    invoke("GameQuality", 0.5f);
}

// The step is translated by menuQualityLevel first; it is not itself the level that gets applied.
void MenuManager::GameQuality() {
    guarded(this, "quality", [&] { settings::applyQualityLevel(settings::menuQualityLevel(qualityCount)); });
}

// "GameQuality" is also the string IncreaseQuality passes to invoke, so rename both together.
void MenuManager::describeSettings(TypeBuilder<MenuManager>& t) {
    t.field("musicVolumeSlider", &MenuManager::musicVolumeSlider)
        .field("soundVolumeSlider", &MenuManager::soundVolumeSlider)
        .field("qualityObjects", &MenuManager::qualityObjects)
        .field("qualityCount", &MenuManager::qualityCount)
        .method("VolumeFunctionMusic", &MenuManager::VolumeFunctionMusic)
        .method("VolumeFunctionSound", &MenuManager::VolumeFunctionSound)
        .method("IncreaseQuality", &MenuManager::IncreaseQuality)
        .method("GameQuality", &MenuManager::GameQuality)
        .method("SetMusicVolume", &MenuManager::SetMusicVolume)
        .method("SetSoundVolume", &MenuManager::SetSoundVolume);
}

}  // namespace rf
