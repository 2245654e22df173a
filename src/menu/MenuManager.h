#pragma once
// MenuManager: the main menu. Its statics carry the player's choice from scene to scene; the
// instance part runs the menu scene (level loaders, level page, focus handling).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/SharedStatics.h"

namespace rf {

class AudioSource;
class Button;
class Label;
class ScrollView;
template <class T>
class TypeBuilder;

class MenuManager : public Behaviour, public shared::MenuManager {
  public:
    // The statics (`instance`, `CurrentLevel`, `CurrentBike`, the sound switches, ...) live in
    // shared::MenuManager (state/SharedStatics.h), so the level and the riding code reach them
    // without the menu.

    // ---- instance part ---------------------------------------------------------------------------

    // Scene objects and values of the menu scene.
    Ref<GameObject> LoadingPanel;         // shown while a level loads
    Ref<GameObject> levelSelectionPanel;  // the level page
    Ref<GameObject> menuPanel;
    Ref<GameObject> exitPanel;
    Ref<GameObject> bikeSelectionPanel;  // the garage panel
    Ref<AudioSource> mainmenumusic;
    Ref<Label> fpsCounterText;                       // frame-rate read-out, toggled with three fingers
    int VersionCode = shared::kDesignedVersionCode;  // appended to analytics event names

    // The level page: its offset (0, 10, 20, 30 free ride; 40, 50 challenge), its mode
    // (1 = free ride, anything else = challenge) and the challenge page's base (0 or 10).
    int modeNumber = 0;
    int checkMode = 1;
    int secondModeNumber = 0;
    // Per slot 0-9 of the page: lock marker, next-level marker (its parent carries the slot's
    // button, the marker an animation), completed marker.
    std::vector<Ref<GameObject>> lockButtons;
    std::vector<Ref<GameObject>> openButtons;
    std::vector<Ref<GameObject>> completeButtons;
    Ref<ScrollView> levelSelectionScroll;
    // Mode chooser and the page choosers of the two modes; the page buttons that progress opens.
    Ref<GameObject> combinedModeSelection;
    Ref<GameObject> freeModeSelection;
    Ref<GameObject> challengeModeSelection;
    Ref<Button> isLand;      // free-ride page 2: "Levels" > 9
    Ref<Button> stoneHenge;  // free-ride page 3: "Levels" >= 20
    Ref<Button> imPossible;  // free-ride page 4: "Levels" >= 30
    Ref<Button> extreme;     // challenge page 2: "LevelsSecondMode" > 9

    float christmasTime = 0.0f;  // seconds left on the repeating 24-hour countdown
    bool isFirstTime = true;     // true until the menu first loses focus

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    // Level loaders of the level buttons.
    void LoadLevel(int levelNum);
    void LoadLevelMultiplayer(int thirdModeLevel);
    void LoadLevelSecondsMode(int levelNum);

    // The level page.
    void ModeNumberDefination(int mode);
    void MooddeeChecker(int modeeee);
    void LevelUnlockingWithMode();
    void ModeSelectionnn();
    void FreeRideHighlighted();

    // Focus handling.
    void ReturnedFromFocused();
    void EnnableSounds();
    void DisableSounds();

    static void describe(TypeBuilder<MenuManager>& t);

  private:
    void showLoadingAndLoad(int sceneIndex);
    void leaveForLevel();
    void focusLost();
    void focusGained();
    void showSlot(int slot, int progress, int base);
};

}  // namespace rf
