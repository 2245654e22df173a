#pragma once
// The settings screen a level opens from its pause panel: music and sound switches and volume
// sliders (stored, shared with the menu), the quality steps and the control scheme. Leaving it
// returns to the pause panel, which freezes the game again shortly after.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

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
    bool isFBSharing = false;
    bool isTwitterSharing = false;
    float mainTIme = 5.0f;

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

    static void describe(TypeBuilder<SettingManagment>& t);

  private:
    Slider* slider(int index) const;
    void showMark(const std::vector<Ref<GameObject>>& marks, int index, bool on) const;
    void showControlTick(int scheme) const;
};

}  // namespace rf
