#pragma once
// The settings screen a level opens from its pause panel: music and sound switches and volume
// sliders (stored, shared with the menu), the quality steps and the control scheme. Leaving it
// returns to the pause panel, which freezes the game again shortly after.
//
// Its social row links to the game's video channel, social page and the maker's account. The
// page and the account pay 1000 coins once each, when the player comes back to the game after
// at least `mainTIme` away on them; the level's focus handling runs the share timers
// (GameManager::settingsManagerFocusLost / settingsManagerFocusReturned).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/text/DateTime.h"

namespace rf {

class Label;
class Slider;
template <class T>
class TypeBuilder;

class SettingManagment : public Behaviour {
  public:
    static Ref<SettingManagment> ins;  // the running screen

    std::vector<Ref<GameObject>> controler;          // ticks of control schemes 0 and 1
    std::vector<Ref<GameObject>> qualityObjects;     // marks of quality steps 0-2
    std::vector<Ref<GameObject>> audioObjectsTickS;  // 0: music mark, 1: sound mark
    std::vector<Ref<Slider>> audioSliders;           // 0: music slider, 1: sound slider
    Ref<GameObject> musicTick;
    Ref<GameObject> soundTick;
    int qualityCount = 1;
    // The social row: 0 the video channel, 1 the social page, 2 the maker's account.
    std::vector<Ref<GameObject>> coinsIcons;   // the reward marks, hidden once claimed
    std::vector<Ref<Label>> socialMediaTexts;  // the reward texts, "CLAIMED" once claimed
    bool isFBSharing = false;                  // the page was opened: a visit is pending
    bool isTwitterSharing = false;             // the account was opened
    DateTime startTime;                        // when the game was left for the visit
    DateTime endTime;                          // when it came back
    float mainTIme = 5.0f;                     // seconds away that count as a visit

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitilizeSettings();
    void DisableSettings();
    void InitilizeSoundsss();
    void EnableDisableMusic();
    void EnableDisableSound();
    void VolumeFunctionMusic();
    void VolumeFunctionSound();
    void IncreaseQuality(int qualtyCount);
    void GameQuality();
    void OnControl(const std::string& btnName);
    void SocialMediaLinks(const std::string& links);
    void EnableLargeBanner();
    void InitilizeSocialMedia();
    void TimeScaleToZero();

    void FB();
    void TW();
    void YT();
    // A visit is pending: the game is being left for the page or the account.
    bool socialVisitPending() const { return isFBSharing || isTwitterSharing; }
    void InitilizeTwitterTimer();
    void FinalTwitterTimer();

    static void describe(TypeBuilder<SettingManagment>& t);

  private:
    Slider* slider(int index) const;
    void showMark(const std::vector<Ref<GameObject>>& marks, int index, bool on) const;
    void showControlTick(int scheme) const;
    void showClaimed(int entry) const;
    void socialRowAtStart() const;
};

}  // namespace rf
