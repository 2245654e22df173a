#pragma once
// Every static that the game's classes share across scenes and subsystems, in one place.
//
// Each struct carries the statics of the class of the same name; that class inherits it, so
// `MenuManager::CurrentLevel`, `shared::GameManager::isRespawn` or `Motorcycle_Controller::crash` read as
// always inside the folder that owns the class. A folder below it (riding for the menu and the
// level, state for everyone) reaches the same variable as `MenuManager::CurrentLevel`
// without including the owner's header. The `instance` handles name the owning class only by a
// forward declaration: code that follows one includes that class's header anyway.
//
// Program-start values are given on the right; SharedStatics.cpp defines the statics and
// registers one reset per owner with resetAllStatics(). A new static goes into its struct AND into that
// struct's reset().
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rf {

class Behaviour;
class MenuManager;
class GameManager;
class Motorcycle_Controller;
class BodyTrigger;
class Checkpoint;

namespace shared {

// The player's choices carried from scene to scene.
struct MenuManager {
    // The running main menu (empty once the menu scene is gone).
    static Ref<rf::MenuManager> instance;  // none
    static int CurrentLevel;               // 0: level being played (<= 40 free ride, 41 challenge, 61 race)
    static int CurrentLevelSecondMode;     // 0: challenge level 1-20
    static int CurrentLevelThirdMode;      // 0: race level 1-8
    static int bikeindex;                  // 0: bike shown in the garage
    static int CurrentBike;                // 0: bike the next level spawns
    static bool musiconoff;                // true: music on
    static bool soundonoff;                // true: sound on
    static bool idDontComeAgain;           // false: the cross-promotion panel was shown in this run

    static void resetStatics();
};

// The level controller's state that survives a reload of the level scene, and what the menu
// reads of the last level after its scene is gone.
struct GameManager {
    // The running level controller (empty once the level scene is gone).
    static Ref<rf::GameManager> instance;  // none
    static float currentTimer;             // 0: level clock in seconds
    static bool isRespawn;                 // false: the next load spawns at the last checkpoint
    static Vec3 lastPointPosition;         // (0, 0, 0): respawn point; x = 0: no checkpoint yet
    static int ischance;                   // 2: revive chances left in this level run
    static int jungleFreeRevive;           // 0: crashes since the last checkpoint
    static int isFail;                     // 0: crashes counted since the last reset
    static int skipcount;                  // 0: failures since the last completion
    static int star;                       // 3: stars of the last completion
    static bool fromGameManager;           // false: race level 5 or 7 was lost for the first time
    static bool upgrade;                   // false: the menu opens the garage when it starts
    static bool isMoodSelection;           // false: the menu opens its mode selection when it starts

    static void resetStatics();
    // The two flags a new level controller clears (`upgrade`, `isMoodSelection`).
    static void resetLevelFlags();
};

// The player's bike, shared by its rider trigger, contact handlers, the level and the camera.
struct Motorcycle_Controller {
    static Ref<rf::Motorcycle_Controller> instance;  // none: the current player bike
    static bool crash;                               // false: the rider has hit the ground
    static bool crashed;               // false: the bike is wrecked: per-frame and per-step work stops
    static bool isControllable;        // true: the controls act on the bike
    static bool isAccelerateTurorial;  // false
    static bool isBrakeTurorial;       // false
    static bool isLeftRightTurorial;   // false
    static bool isJumpTurorial;        // false

    static void resetStatics();
};

// The rider trigger.
struct BodyTrigger {
    static bool finish;               // false: the finish has been reached
    static Ref<rf::BodyTrigger> ins;  // none

    static void resetStatics();
};

// The checkpoint gates.
struct Checkpoint {
    static Ref<rf::Checkpoint> inst;  // none: the last checkpoint that woke up
    static int lastCheckPoint;        // 0: number of the last checkpoint passed (survives the reload)

    static void resetStatics();
};

// The wheel contact handlers: whether each wheel touches something.
struct collide {
    static bool isFrontWheel;  // true
    static bool isrearWheel;   // true

    static void resetStatics();
};

// The speed-up zone of the bike-state zones: keeps the camera's speed effect on.
struct AnimationSpeedUp {
    static bool isSpeedUp;  // false

    static void resetStatics();
};

// The computer-driven bike of race levels: false once the opponent has finished.
struct Motorcycle_Controller_AI {
    static bool isControllable;  // true
    // Game time of the physics step in which the opponent crossed the finish (-1: still racing).
    // Both riders crossing in the same step is a dead heat, which goes to the player.
    static double finishedAt;  // -1

    static void resetStatics();
};

// The see-saw set piece (levels 10 and 23, challenge level 14). It publishes itself here when it
// starts; the rider trigger starts it by calling its "EnableSeeSawFunction" by name, so the
// riding code needs no scripting header. Empty in levels without one.
struct EnableSeeSaw {
    static Ref<Behaviour> ins;  // none

    static void resetStatics();
};

// The tutorial triggers of the first levels (scripting) and the level controller share these.
// The throttle training of level 2: done or switched off for this run, and the bike inside its
// stretch. The brake training of level 7 running. The training overlay's second look (its hand
// and text after the first freeze). The in-air balance zone of level 3 reached.
struct disableTutorial {
    static bool is3rdLevelTut;  // false

    static void resetStatics();
};
struct hideGameObject {
    static bool isTutorialTrigger;  // false

    static void resetStatics();
};
struct BrakeTutorialEnable {
    static bool isBrakeTutorialEnable;  // false

    static void resetStatics();
};
struct HideGameObjectAnimation {
    static bool isTutorialSecond;  // false

    static void resetStatics();
};
struct TutorialInAirLevel3Enabled {
    static bool isInAir;  // false

    static void resetStatics();
};

// The version code appended to analytics event names: the running menu's, else the designed one.
// The menu installs the reader when its code is linked (MenuManager.cpp).
inline constexpr int kDesignedVersionCode = 67;
int versionCode();
void setVersionCodeSource(int (*source)());

}  // namespace shared
}  // namespace rf
