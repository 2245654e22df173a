/*
 * Runs the settings screen of a level: handlers for its buttons and sliders change the shared
 * music and sound flags and the stored settings, then apply them to the audio, the quality and the
 * marks. Start first brings the screen into line with what is stored. The level's music and panels
 * are reached through the LevelManager and GameManager instances, and a missing one is skipped.
 * Delayed steps are invoked by the method names that describe registers.
 */
#include "level/SettingManagment.h"

#include "level/GameManager.h"
#include "level/LevelAds.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Guarded.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/services/DeviceServices.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "state/Keys.h"
#include "state/SettingsVolumes.h"
#include "state/SharedStatics.h"

namespace rf {

Ref<SettingManagment> SettingManagment::ins;

namespace {

// Close to a standstill but not zero: a real second moves scaled time on by one millisecond.
constexpr float kPausedTimeScale = 0.001f;
// Scene indexes 0 to 2 are not levels; 3 is the first that counts as one.
constexpr int kLastNonLevelScene = 2;

void showObject(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->setActive(on);
}

// Null when there is no level manager or it has no music source, so callers check the result.
AudioSource* levelMusic() {
    LevelManager* lm = LevelManager::inst.get();
    return lm ? lm->gamePlayeAudio.get() : nullptr;
}

void playButtonSound() {
    if (LevelManager* lm = LevelManager::inst.get())
        if (AudioSource* click = lm->buttonsound.get()) click->play();
}

// Returns a reference, so assigning through it changes the flag in the shared menu state itself.
bool& musicOn() {
    return shared::MenuManager::musiconoff;
}
bool& soundOn() {
    return shared::MenuManager::soundonoff;
}

}  // namespace

void SettingManagment::Start() {
    ins = refAs<SettingManagment>();
    showControlTick(state::get(keys::control));
    InitilizeSoundsss();
    invoke("InitilizeSocialMedia", 0.0005f);
    const int step = state::get(keys::qualityLevel);
    // Lights the mark of the stored step alone; a stored value outside 0 to 2 leaves all three
    // off.
    for (int i = 0; i < 3; ++i) showMark(qualityObjects, i, i == step);
    isFBSharing = false;
    isTwitterSharing = false;
    // GameQuality reads this member, so it has to agree with the stored step from the start.
    qualityCount = step;
    socialRowAtStart();
}

void SettingManagment::OnDisable() {
    // A freeze queued by DisableSettings must not fire once this screen is disabled.
    cancelInvoke("TimeScaleToZero");
}

void SettingManagment::OnDestroy() {
    cancelInvoke("InitilizeSocialMedia");
    cancelInvoke("GameQuality");
    cancelInvoke("TimeScaleToZero");
    // Another screen may have taken over the static reference by now; only our own is cleared.
    if (ins.get() == this) ins = {};
}

// The marks follow the on/off flags first, and the slider steps then correct them. With sound on
// but a stored volume below the audible limit, the first step shows the sound mark and the second
// hides it again.
void SettingManagment::InitilizeSoundsss() {
    guarded(this, "level audio set-up", [&] {
        AudioListener::setPaused(!soundOn());
        showMark(audioObjectsTickS, 1, soundOn());
        showMark(audioObjectsTickS, 0, musicOn());
    });
    guarded(this, "level sound volume", [&] {
        if (Slider* s = slider(1)) {
            const float volume = settings::matchSliderWithStore(*s, keys::setSoundVolume);
            AudioListener::setVolume(volume);
            // A volume stored at zero reads as off, as the slider showed it when it was left.
            showMark(audioObjectsTickS, 1, soundOn() && volume >= settings::kAudibleVolume);
        }
    });
    guarded(this, "level music volume", [&] {
        if (Slider* s = slider(0)) {
            const float volume = settings::matchSliderWithStore(*s, keys::setMusicVolume);
            // Set even while music is switched off, because EnableDisableMusic resumes the source
            // without touching its volume.
            if (AudioSource* music = levelMusic()) music->setVolume(volume);
            showMark(audioObjectsTickS, 0, musicOn() && volume >= settings::kAudibleVolume);
        }
    });
}

// The counterpart of DisableSettings: swaps the pause panel for the settings and changes the
// banner to match. The time scale is left as the pause set it.
void SettingManagment::InitilizeSettings() {
    if (GameManager* g = GameManager::instance.get()) {
        showObject(g->LevelPausePanel, false);
        showObject(g->settings, true);
    }
    levelads::hideBannerRelatedToSize();
    levelads::showBannerTop(ads::AdPlacement::Pause);
}

void SettingManagment::DisableSettings() {
    if (GameManager* g = GameManager::instance.get()) {
        showObject(g->LevelPausePanel, true);
        showObject(g->settings, false);
    }
    EnableLargeBanner();
    if (Engine::current().activeSceneIndex() > kLastNonLevelScene) {
        // The pause panel's own slow-down has run already: it comes again once the panel is up.
        Time::setTimeScale(1.0f);
        // Queued after the panels are switched: OnDisable cancels this very call, so if hiding the
        // settings disables this component, a call queued earlier would be lost.
        invoke("TimeScaleToZero", 1.7f);
    }
}

// Looks at the pause panel when the delay has run out and not when it was queued. If the player
// has resumed the ride within those 1.7 s, the panel is hidden and time stays at normal speed.
void SettingManagment::TimeScaleToZero() {
    GameManager* g = GameManager::instance.get();
    GameObject* pausePanel = g ? g->LevelPausePanel.get() : nullptr;
    Time::setTimeScale(pausePanel && pausePanel->activeSelf() ? kPausedTimeScale : 1.0f);
}

void SettingManagment::EnableLargeBanner() {
    levelads::hideBanner();
    levelads::showBannerTopRight(ads::AdPlacement::Pause);
}

// The small banner waits for the screen to open: at the top of the ride it would cover the
// level clock.
void SettingManagment::InitilizeSocialMedia() {
    levelads::hideBannerRelatedToSize();
}

void SettingManagment::EnableDisableMusic() {
    guarded(this, "music switch", [&] {
        // The flag is flipped first, and the rest of the method brings the source, the tick and
        // the slider in line with its new value.
        musicOn() = !musicOn();
        AudioSource* music = levelMusic();
        if (musicOn()) {
            // A paused source goes on from where it stopped; one that is not paused is started
            // with play.
            if (music) music->isPaused() ? music->unPause() : music->play();
            playButtonSound();
            showObject(musicTick, true);
        } else {
            if (music) music->pause();
            showObject(musicTick, false);
            // Set without notifying, since VolumeFunctionMusic would show the tick again for an
            // audible stored volume.
            if (Slider* s = slider(0)) s->setValueWithoutNotify(state::get(keys::setMusicVolume));
        }
    });
}

void SettingManagment::EnableDisableSound() {
    guarded(this, "sound switch", [&] {
        soundOn() = !soundOn();
        if (soundOn()) {
            // Comes before the button sound, which a paused listener would hold back.
            AudioListener::setPaused(false);
            AudioListener::setVolume(1.0f);
            playButtonSound();
            showObject(soundTick, true);
        } else {
            AudioListener::setPaused(true);
            showObject(soundTick, false);
            AudioListener::setVolume(0.0f);
            // Silent for the same reason as the music slider: VolumeFunctionSound would raise the
            // listener volume again and show the tick.
            if (Slider* s = slider(1)) s->setValueWithoutNotify(state::get(keys::setSoundVolume));
        }
    });
}

// Applies the slider's value at once, stores it and sets the tick by whether it can be heard. The
// on/off flag is not changed here; InitilizeSoundsss combines the flag and the stored volume when
// the screen starts.
void SettingManagment::VolumeFunctionMusic() {
    Slider* s = slider(0);
    if (!s) return;
    guarded(this, "music volume", [&] {
        if (AudioSource* music = levelMusic()) music->setVolume(s->value());
        state::set(keys::setMusicVolume, s->value());
        showObject(musicTick, s->value() >= settings::kAudibleVolume);
    });
}

// Works like the music slider, but on the listener instead of on the level's music source.
void SettingManagment::VolumeFunctionSound() {
    Slider* s = slider(1);
    if (!s) return;
    guarded(this, "sound volume", [&] {
        AudioListener::setVolume(s->value());
        state::set(keys::setSoundVolume, s->value());
        showObject(soundTick, s->value() >= settings::kAudibleVolume);
    });
}

// The choice is stored at once and applied half a second later. Several quick choices queue
// several calls, but each reads qualityCount when it runs, so the last choice wins.
void SettingManagment::IncreaseQuality(int qualtyCount) {
    qualityCount = qualtyCount;
    state::set(keys::qualityLevel, qualtyCount);
    invoke("GameQuality", 0.5f);
}

void SettingManagment::GameQuality() {
    // The screen's step is not used as a quality level directly; levelQualityLevel translates it
    // first.
    guarded(this, "quality", [&] { settings::applyQualityLevel(settings::levelQualityLevel(qualityCount)); });
}

void SettingManagment::OnControl(const std::string& btnName) {
    // Left unset here because each branch below either assigns it or returns.
    int scheme;
    if (btnName == "control")
        scheme = 0;
    else if (btnName == "control1")
        scheme = 1;
    else
        return;
    // The same "control" argument is sent for both schemes, so it goes out only on a real change.
    // With 0 stored, "control1" sends it and "control" does not.
    if (state::get(keys::control) != scheme)
        if (GameManager* g = GameManager::instance.get()) g->Buttonsargs("control");
    // Runs even when nothing changed, so the ticks end up on the chosen scheme in either case.
    showControlTick(scheme);
}

void SettingManagment::SocialMediaLinks(const std::string& links) {
    guarded(this, "open link", [&] { DeviceServices::current().openUrl(links); });
}

Slider* SettingManagment::slider(int index) const {
    // The cast turns a negative index into a huge number, so this one comparison rejects both ends
    // of the range and the result is null.
    return static_cast<size_t>(index) < audioSliders.size() ? audioSliders[static_cast<size_t>(index)].get()
                                                            : nullptr;
}

void SettingManagment::showMark(const std::vector<Ref<GameObject>>& marks, int index, bool on) const {
    if (static_cast<size_t>(index) < marks.size()) showObject(marks[static_cast<size_t>(index)], on);
}

// Any scheme other than 0 lights the second tick, so exactly one of the two is asked to show.
void SettingManagment::showControlTick(int scheme) const {
    showMark(controler, 0, scheme == 0);
    showMark(controler, 1, scheme != 0);
}

// Besides this file's handlers, the list names the social row's methods, which are defined in
// SettingManagmentSocial.cpp. startTime and endTime are left out: the two timer methods set them
// while the game runs.
void SettingManagment::describe(TypeBuilder<SettingManagment>& t) {
    t.field("controler", &SettingManagment::controler)
        .field("qualityObjects", &SettingManagment::qualityObjects)
        .field("audioObjectsTickS", &SettingManagment::audioObjectsTickS)
        .field("audioSliders", &SettingManagment::audioSliders)
        .field("musicTick", &SettingManagment::musicTick)
        .field("soundTick", &SettingManagment::soundTick)
        .field("qualityCount", &SettingManagment::qualityCount)
        .field("coinsIcons", &SettingManagment::coinsIcons)
        .field("socialMediaTexts", &SettingManagment::socialMediaTexts)
        .field("isFBSharing", &SettingManagment::isFBSharing)
        .field("isTwitterSharing", &SettingManagment::isTwitterSharing)
        .field("mainTIme", &SettingManagment::mainTIme)
        .method("InitilizeSettings", &SettingManagment::InitilizeSettings)
        .method("DisableSettings", &SettingManagment::DisableSettings)
        .method("InitilizeSoundsss", &SettingManagment::InitilizeSoundsss)
        .method("EnableDisableMusic", &SettingManagment::EnableDisableMusic)
        .method("EnableDisableSound", &SettingManagment::EnableDisableSound)
        .method("VolumeFunctionMusic", &SettingManagment::VolumeFunctionMusic)
        .method("VolumeFunctionSound", &SettingManagment::VolumeFunctionSound)
        .method("IncreaseQuality", &SettingManagment::IncreaseQuality)
        .method("GameQuality", &SettingManagment::GameQuality)
        .method("OnControl", &SettingManagment::OnControl)
        .method("SocialMediaLinks", &SettingManagment::SocialMediaLinks)
        .method("EnableLargeBanner", &SettingManagment::EnableLargeBanner)
        .method("InitilizeSocialMedia", &SettingManagment::InitilizeSocialMedia)
        .method("TimeScaleToZero", &SettingManagment::TimeScaleToZero)
        .method("FB", &SettingManagment::FB)
        .method("TW", &SettingManagment::TW)
        .method("YT", &SettingManagment::YT)
        .method("InitilizeTwitterTimer", &SettingManagment::InitilizeTwitterTimer)
        .method("FinalTwitterTimer", &SettingManagment::FinalTwitterTimer);
}

}  // namespace rf
