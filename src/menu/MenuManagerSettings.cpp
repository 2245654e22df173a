// MenuManager: the settings panel's switches: music, sound and the control scheme.
#include "menu/MenuManager.h"
#include "menu/MenuObjects.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "state/Keys.h"

namespace rf {

using menu::show;

bool MenuManager::settingsButton(const std::string& btnName) {
    if (btnName == "Setting") {
        show(menuPanel, false);
        showControlTicks(state::get(keys::control));
        show(settingsPanel, true);
    } else if (btnName == "SettingBack") {
        show(settingsPanel, false);
        show(menuPanel, true);
    } else if (btnName == "musicOnOff") {
        musiconoff = !musiconoff;
        if (AudioSource* music = mainmenumusic.get()) musiconoff ? music->unPause() : music->pause();
        show(musicTick, musiconoff);
    } else if (btnName == "SoundOnOff") {
        soundonoff = !soundonoff;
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

}  // namespace rf
