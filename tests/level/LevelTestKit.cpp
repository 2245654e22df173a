/*
 * Builds a small playable level in code, so that tests can run the real LevelManager and
 * GameManager without a shipped scene. The LevelWorld constructor clears global state and adds the
 * input and UI systems; start() copies a LevelSetup into the game's statics, installs build() as
 * the scene builder, loads a scene and runs two frames. build() makes the bike templates first,
 * then the canvas that refers to them, and last the level root, which it switches on once its
 * fields are filled. Since a reload goes through build() again, the objects of a level are
 * replaced while the statics carry over.
 */
#include "level/LevelTestKit.h"

#include <algorithm>

#include "game/GameRuntime.h"
#include "level/StarFxController.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/Camera.h"
#include "riding/Checkpoint.h"
#include "state/SceneFlow.h"

namespace rf::leveltest {

namespace {

// Makes the object directly and not through the engine as build() does, because these are parts of
// a template and not of the running scene.
std::shared_ptr<GameObject> node(GameObject& parent, const std::string& name, bool active = true) {
    auto o = std::make_shared<GameObject>(name);
    o->transform().setParent(&parent.transform(), false);
    o->setActive(active);
    return o;
}

Ref<GameObject> handle(const std::shared_ptr<GameObject>& o) {
    return Ref<GameObject>(o);
}

template <class C>
Ref<C> refOf(C& c) {
    // The template keyword is needed because refAs is a member template of a type that depends on
    // C.
    return c.template refAs<C>();
}

// Puts the component on a child of its own and returns a handle to the component, not to the
// object, as the GameManager fields expect.
Ref<Label> label(GameObject& parent, const std::string& name, bool active = true) {
    auto o = node(parent, name, active);
    return refOf(o->addComponent<Label>());
}

Ref<Slider> slider(GameObject& parent, const std::string& name, bool active = true) {
    auto o = node(parent, name, active);
    return refOf(o->addComponent<Slider>());
}

// The method is kept as text, so the compiler can't catch a misspelt name; it has to match the
// name the target knows.
UiCall callOn(GameObject& target, const std::string& method, MethodArg arg) {
    UiCall c;
    c.target = target.refAs<GameObject>();
    c.method = method;
    c.arg = std::move(arg);
    return c;
}

// A held driving button: press and release call `method` with true and false.
Ref<GameObject> heldButton(GameObject& parent, const std::string& name, GameObject& gm,
                           const std::string& method) {
    auto o = node(parent, name);
    o->addComponent<UiImage>();
    Button& b = o->addComponent<Button>();
    b.onPress.calls.push_back(callOn(gm, method, true));
    b.onRelease.calls.push_back(callOn(gm, method, false));
    return handle(o);
}

// A button that sends its name to the dispatcher.
Ref<GameObject> namedButton(GameObject& parent, const std::string& name, GameObject& gm) {
    auto o = node(parent, name);
    o->addComponent<UiImage>();
    // The object's name is also the argument, so renaming such a button changes the command that
    // Buttonsargs receives.
    o->addComponent<Button>().onClick.calls.push_back(callOn(gm, "Buttonsargs", name));
    return handle(o);
}

}  // namespace

LevelWorld::LevelWorld() {
    // Comes first, so that it can't undo the values set further down.
    resetAllStatics();
    registerAllTypes();
    // Replaces whatever an earlier test installed. Tests go on to use Store and Analytics after
    // this, so null still leaves them working.
    Store::install(nullptr);
    Analytics::install(nullptr);
    DeviceServices::install(nullptr);
    AudioListener::resetGlobals();
    PhysicsSettings::global().reset();
    // A fixed seed makes the draws of a level repeatable; a test that wants other draws seeds
    // again after construction.
    Random::seed(7);
    input = std::make_shared<Input>(&engine);
    engine.addSystem(input);
    ui = std::make_shared<UiSystem>(engine);
    engine.addSystem(ui);
    // Sound and music are on unless a test turns them off before start().
    MenuManager::musiconoff = true;
    MenuManager::soundonoff = true;
}

LevelWorld::~LevelWorld() {
    // Runs before the members are destroyed, so the statics are cleared while the engine still
    // exists, and the next test finds nothing of this level.
    resetAllStatics();
}

// Swaps the hand-made canvas for the one from the content library. Call it before start() or
// build(), which choose the canvas at the moment they build; it throws if the template can't be
// found.
void LevelWorld::useContentCanvas() {
    ContentLibrary library;
    library.loadIndex();
    contentCanvas_ = library.templateObject("LevelCanvas");
    if (!contentCanvas_) throw std::runtime_error("no LevelCanvas template");
}

// Steps the engine with the same dt each time; a count of zero or less does nothing.
void LevelWorld::frames(int count, double dt) {
    for (int i = 0; i < count; ++i) engine.frame(dt);
}

// Can be called directly, without a scene load, when a test wants to watch the first frames. The
// statics are written before any object exists, so that start-up code finds them in place.
void LevelWorld::build(const LevelSetup& s) {
    MenuManager::CurrentLevel = s.currentLevel;
    MenuManager::CurrentLevelSecondMode = s.challengeLevel;
    MenuManager::CurrentLevelThirdMode = s.raceLevel;
    GameManager::isRespawn = s.respawn;
    GameManager::lastPointPosition = s.lastPoint;
    Checkpoint::lastCheckPoint = s.lastCheckPoint;

    // Must come before either canvas branch, as both take handles to the eight new templates.
    buildBikeTemplates();
    if (contentCanvas_) {
        canvasTemplate = contentCanvas_;
        // The content canvas has its GameManager on a child of that name, while the hand-made one
        // carries it on the canvas object itself.
        GameManager& g =
            *canvasTemplate->transform().find("GameManager")->gameObject().getComponent<GameManager>();
        // The same content canvas is used again on a reload. Without the clear the list would grow
        // from 8 bikes to 16 and still begin with the old ones.
        g.playerBikessssss.clear();
        for (auto& bike : bikeTemplates) g.playerBikessssss.push_back(handle(bike));
    } else {
        buildCanvasTemplate();
    }

    auto root = engine.createObject("Level");
    // Stays inactive until the last line of build(), so that LevelManager does not come alive with
    // half of its fields empty.
    root->setActive(false);
    auto marker = [&](const std::string& name, Vec3 at) {
        auto o = engine.createObject(name, &root->transform());
        o->transform().setPosition(at);
        return handle(o);
    };
    LevelManager& lm = root->addComponent<LevelManager>();
    lm.bikePositions = marker("Start", s.start);
    lm.completeObject = marker("Finish", s.finish);
    // The list keeps the order of the setup, while the names count from 1: checkpoints[0] becomes
    // "Checkpoint1".
    for (size_t i = 0; i < s.checkpoints.size(); ++i)
        lm.checkPoints.push_back(marker("Checkpoint" + std::to_string(i + 1), s.checkpoints[i]));

    auto rig = engine.createObject("Main Camera", &root->transform());
    // Listener and camera share this child, while lm.mainCamera refers to the rig above it.
    auto listenerHolder = engine.createObject("Holder", &rig->transform());
    listenerHolder->addComponent<AudioListener>();
    lm.mainCamera = handle(rig);

    auto sounds = engine.createObject("Sounds", &root->transform());
    auto source = [&](const std::string& name, const std::string& clip) {
        auto o = engine.createObject(name, &sounds->transform());
        AudioSource& a = o->addComponent<AudioSource>();
        // Switched off before the root goes active, so a source plays only when the game or a test
        // asks for it.
        a.playOnAwake = false;
        a.setClip(clip);
        return refOf(a);
    };
    lm.buttonsound = source("Click", "click");
    lm.gamePlayeAudio = source("Music", "rain");
    lm.GoodJobSound = source("Praise", "crowdCheer");
    lm.FailedSound = source("Failed", "levelFailed");
    lm.CoinSound = source("Coins", "coin");
    lm.cam = refOf(listenerHolder->addComponent<Camera>());

    lm.canvasIntantiate = handle(canvasTemplate);
    lm.starsTime = s.starsTime;
    lm.levelTimer = s.levelTimer;
    lm.isAiLevel = s.aiLevel;
    lm.positionChanger = s.positionChanger;
    lm.targetFlips = s.targetFlips;
    // A borrowed pointer into the root just built. Each build() replaces it, so a test must read
    // level again after a reload and not keep a copy. It is set before activation, so it is
    // already valid while the level wakes.
    level = &lm;
    root->setActive(true);
}

// Brings a level up to the point where it can be checked. The statics have to be written before
// the load, because the scene builder reads them back; on the first load that gives the same setup
// again.
void LevelWorld::start(const LevelSetup& setup) {
    MenuManager::CurrentLevel = setup.currentLevel;
    MenuManager::CurrentLevelSecondMode = setup.challengeLevel;
    MenuManager::CurrentLevelThirdMode = setup.raceLevel;
    GameManager::isRespawn = setup.respawn;
    GameManager::lastPointPosition = setup.lastPoint;
    Checkpoint::lastCheckPoint = setup.lastCheckPoint;
    // Every scene index builds this level again: a reload, "Next" and the menu all land here,
    // with the statics the level left behind.
    setup_ = setup;
    engine.setSceneBuilder(
        [this](Engine&, int index) {
            // Markers, timers and switches come from the stored setup, the six values below from
            // the statics. If the game has set isRespawn and a new lastPointPosition before a
            // reload, the level is therefore built as a revive at that point.
            LevelSetup next = setup_;
            next.currentLevel = MenuManager::CurrentLevel;
            next.challengeLevel = MenuManager::CurrentLevelSecondMode;
            next.raceLevel = MenuManager::CurrentLevelThirdMode;
            next.respawn = GameManager::isRespawn;
            next.lastPoint = GameManager::lastPointPosition;
            next.lastCheckPoint = Checkpoint::lastCheckPoint;
            build(next);
            return true;
        },
        sceneflow::kSceneCount);
    const GameMode mode = levels::modeOf(setup.currentLevel);
    const int inMode = levels::levelInMode(setup.currentLevel, setup.challengeLevel, setup.raceLevel);
    // The index is raised to the first free-ride scene if it would be lower. The builder ignores
    // the index, so this changes only the scene number the engine sees, not the level built.
    engine.loadSceneNow(std::max(sceneflow::sceneOf(mode, inMode), sceneflow::kFirstFreeRideScene));
    // The first frame brings the canvas and the bike, the second the rest of the start-up, such as
    // the revive price.
    frames(2);
}

// Finds a canvas object by its path below the object that holds GameManager. It needs a started
// level and throws with the path if nothing is there, so a wrong path in a test shows up by name.
GameObject& LevelWorld::ui_object(const std::string& path) const {
    Transform* t = gm().transform().find(path);
    if (!t) throw std::runtime_error("no canvas object " + path);
    return t->gameObject();
}

// Makes bare named objects without physics: the index matches MenuManager::CurrentBike, so bike 3
// is "Bike3". Old templates are dropped first, which keeps the count at eight after a reload.
void LevelWorld::buildBikeTemplates() {
    bikeTemplates.clear();
    for (int i = 0; i < 8; ++i)
        bikeTemplates.push_back(std::make_shared<GameObject>("Bike" + std::to_string(i)));
}

// Fills the GameManager fields by hand with the simplest objects that will do. GameManager is
// added first because the buttons name this canvas object as the target of their calls. Child
// names and sibling order matter wherever something looks an object up by path or index.
void LevelWorld::buildCanvasTemplate() {
    canvasTemplate = std::make_shared<GameObject>("LevelCanvas");
    GameObject& c = *canvasTemplate;
    GameManager& g = c.addComponent<GameManager>();

    // HUD: driving buttons, clock, counters, progress bars.
    auto hud = node(c, "HUDPanel", false);
    g.HUDPanel = handle(hud);
    g.throttleButton = heldButton(*hud, "Throttle", c, "isThrottledefine");
    g.brakeButton = heldButton(*hud, "Brake", c, "isbrakedefine");
    auto pair = node(*hud, "LeanButtons");
    g.leftRightButton = handle(pair);
    g.leftButton = heldButton(*pair, "LeanBack", c, "isLeftdefine");
    g.rightButton = heldButton(*pair, "LeanForward", c, "isrightdefine");
    g.jumpButton = namedButton(*hud, "Jump", c);
    g.pauseButton = namedButton(*hud, "Pause", c);
    auto clockFrame = node(*hud, "ClockFrame");
    clockFrame->addComponent<UiImage>();
    // Present but disabled, so the clock frame does not animate from the start.
    clockFrame->addComponent<Animator>().setEnabled(false);
    auto clockObject = node(*clockFrame, "Clock");
    g.currentTimeText = refOf(clockObject->addComponent<Label>());
    // Sits on the same object as the clock's label and has no GameManager field of its own.
    AudioSource& warning = clockObject->addComponent<AudioSource>();
    warning.playOnAwake = false;
    warning.setClip("countdownBeep");
    g.flipCounter = label(*hud, "FlipCounter", false);
    g.objectiveText = label(*hud, "Objective", false);
    g.LevelCounter = label(*hud, "LevelCounter");
    g.TotalCoinsText = label(*hud, "Coins");
    g.fpsCounterText = label(*hud, "Fps", false);
    auto bars = node(*hud, "Progress");
    g.playerDirection = slider(*bars, "Player");
    g.checkpoint1 = slider(*bars, "CP1");
    g.checkpoint2 = slider(*bars, "CP2");
    g.checkpoint3 = slider(*bars, "CP3");
    // Hidden at first, unlike the three before them: levels that mark five checkpoints have to
    // switch these two on.
    g.checkpoint4 = slider(*bars, "CP4", false);
    g.checkpoint5 = slider(*bars, "CP5", false);
    // Lamp i belongs to checkpoint i + 1, so after three passed checkpoints lamps 0 to 2 are lit.
    for (int i = 0; i < 5; ++i)
        g.checkPointGreen.push_back(refOf(node(*bars, "Lamp" + std::to_string(i))->addComponent<UiImage>()));
    // The opponent's bars hang under a hidden parent, so they stay out of sight until that parent
    // is shown, although each is active itself.
    auto aiBars = node(*hud, "AIProgress", false);
    g.AI_PlayerDirection = slider(*aiBars, "AI");
    g.AI_checkpoint1 = slider(*aiBars, "AICP1");
    g.AI_checkpoint2 = slider(*aiBars, "AICP2");
    g.AI_checkpoint3 = slider(*aiBars, "AICP3");

    // Panels the player meets around the ride.
    auto panel = [&](const std::string& name) { return handle(node(c, name, false)); };
    auto pause = node(c, "LevelPausePanel", false);
    g.LevelPausePanel = handle(pause);
    // These names are the commands sent to Buttonsargs when the buttons are clicked.
    namedButton(*pause, "Resume", c);
    namedButton(*pause, "Retry", c);
    namedButton(*pause, "Home", c);
    auto fail = node(c, "LevelFailedPanel", false);
    g.LevelFailedPanel = handle(fail);
    std::vector<std::shared_ptr<GameObject>> sections;
    // Only Section0 starts active. The buttons placed in Section1 below are therefore out of sight
    // until both their own switch and the section's are on.
    for (int i = 0; i < 6; ++i) sections.push_back(node(*fail, "Section" + std::to_string(i), i == 0));
    g.SkipLevelButton = handle(node(*sections[0], "SkipLevel", false));
    g.watchVideoButton = handle(node(*sections[1], "WatchVideo", false));
    g.skipButton = handle(node(*sections[1], "SkipWithVideo", false));
    g.SkipLevelRewardedButton = handle(node(*sections[1], "SkipRewarded", false));
    g.notAvailableSkip = handle(node(*fail, "NoSkipVideo", false));
    g.notAvailableRevive = handle(node(*fail, "NoReviveVideo", false));
    g.notAvailableCoin2X = handle(node(c, "NoDoublerVideo", false));
    g.watchVideoLoading = handle(node(c, "WatchVideoLoading", false));
    g.revivePanal = handle(node(c, "RevivePanel", false));
    auto complete = node(c, "LevelCompletepanel", false);
    {
        // A minimal controller with the bool, the trigger and one state. link() is called after
        // the parameters and the layer are in, and before the Animator receives the controller.
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters.push_back({"Multiplayer", AnimatorParameter::Kind::Bool, false});
        controller->parameters.push_back({"_2", AnimatorParameter::Kind::Trigger, false});
        AnimatorState open;
        open.name = "Open";
        controller->layers.push_back(AnimatorLayer{"Base", 1, 0, {open}, {}});
        controller->link();
        complete->addComponent<Animator>().setController(controller);
    }
    g.LevelCompletepanel = handle(complete);
    g.completeNumberText = label(*complete, "Number");
    g.completeCoinsText = label(*complete, "LevelCoins");
    g.frontFlipText = label(*complete, "FrontFlips");
    g.backFlipText = label(*complete, "BackFlips");
    g.frontFlipCoinsText = label(*complete, "FrontFlipCoins");
    g.backFlipCoinsText = label(*complete, "BackFlipCoins");
    g.totalTimeText = label(*complete, "Time");
    g.totalTimeCoinsText = label(*complete, "TimeCoins");
    g.starTextNeededText = label(*complete, "StarsNeeded");
    auto totalRow = node(*complete, "TotalRow");
    // Made before the total, so it is the row's first child; no field refers to it, which leaves
    // the hierarchy as the way to reach it.
    node(*totalRow, "Doubled", false);
    g.totalText = label(*totalRow, "Total");
    auto doubler = node(*complete, "CashDoubler");
    g.cashDoubler = handle(doubler);
    for (int i = 0; i < 3; ++i) g.doubleCoinText.push_back(label(*doubler, "Double" + std::to_string(i)));
    auto stars = node(*complete, "Stars");
    for (int i = 0; i < 6; ++i) g.offStar.push_back(handle(node(*stars, "Off" + std::to_string(i), false)));
    // Both star holders are built alike; the name decides which field gets the handle. It is
    // turned into a std::string for that, since comparing two const char* would compare addresses.
    for (const char* name : {"Lit", "Blank"}) {
        auto holder = node(*stars, name, false);
        starFxController& fx = holder->addComponent<starFxController>();
        fx.delay = 0.2f;
        for (int i = 0; i < 3; ++i) fx.stars.push_back(handle(node(*holder, "Star" + std::to_string(i))));
        (std::string(name) == "Lit" ? g.starfx : g.blankStarFX) = handle(holder);
    }
    // Level rewards rise by 100 per entry: index 0 holds 100 and index 47 holds 4800.
    for (int i = 0; i < 48; ++i) g.LeveL_Reward.push_back(100 * (i + 1));
    g.EquipBikePopUp = handle(node(c, "EquipBikePopUp", false));
    g.congoPanel = handle(node(c, "congoPanel", false));
    auto contract = node(c, "contract", false);
    g.contract = handle(contract);
    // The order counts, as the texts are filled and checked by index 0 to 4.
    for (int i = 0; i < 5; ++i) g.contractGoals.push_back(label(*contract, "Goal" + std::to_string(i)));
    g.coinsInfoContract = label(*contract, "Coins");
    g.backFlipContract = label(*contract, "BackFlips");
    g.frontFlipContract = label(*contract, "FrontFlips");
    // Numbered texts let a test see from the label alone which of the fifteen goals was drawn.
    for (int i = 0; i < 15; ++i) g.contractGoalsString.push_back("goal" + std::to_string(i));
    auto flipInfo = node(c, "flipInformationPanel", false);
    g.flipInformationPanel = handle(flipInfo);
    // Frame and Notice must each stay the first child of their parent, because the flip race test
    // reads the text through child(0).child(0).
    label(*node(*flipInfo, "Frame"), "Notice");
    g.rateUsPanelShow = panel("rateUsPanelShow");
    g.settings = panel("settings");
    g.Race_Won = panel("Race_Won");
    g.Race_Lost = panel("Race_Lost");
    g.forcefullyFailedPanel = panel("forcefullyFailedPanel");
    g.congoPanelForMultiplayer = panel("congoPanelForMultiplayer");
    g.go_321 = panel("go_321");
    g.loading = panel("loading");
    g.completeeeComp = panel("completeeeComp");
    g.staticAdComp = panel("staticAdComp");
    g.controlPanel = panel("controlPanel");
    g.blackImage = panel("blackImage");
    g.NotEnoughCoins = panel("NotEnoughCoins");
    g.UseCoinsText = label(c, "UseCoins");
    // Both riders start hidden, so a visible one was chosen by the level.
    for (int i = 0; i < 2; ++i) g.characters.push_back(panel("Character" + std::to_string(i)));
    // Loops over pointers so that the icons go into the lists of g; looping over the lists by
    // value would fill copies.
    for (auto* group : {&g.patchIcons, &g.patchicons1, &g.patchIcons2})
        for (int i = 0; i < 3; ++i) group->push_back(panel("Icon" + std::to_string(i)));

    // Relies on buildBikeTemplates() having run, since it reads entries 0 to 7 without a size
    // check.
    for (int i = 0; i < 8; ++i) g.playerBikessssss.push_back(handle(bikeTemplates[i]));
}

}  // namespace rf::leveltest
