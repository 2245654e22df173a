// GameManager: creation, the first frame (spawn, HUD, progress bars, objective) and the second
// half of the start-up (tutttt), the challenge objective panel and the race intro.
#include <algorithm>
#include <array>
#include <optional>

#include "level/GameManager.h"
#include "level/LevelAds.h"
#include "level/LevelManager.h"
#include "level/LevelNumbers.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/services/Random.h"
#include "platform/text/Format.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "riding/Checkpoint.h"
#include "state/Keys.h"
#include "state/Statics.h"

namespace rf {

namespace {
// The real part comes first, so this is no rotation.
constexpr Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
constexpr Color kLampGreen{0.0f, 1.0f, 0.0f, 1.0f};

// r(a..b): a whole number from a to b, both included.
int drawBetween(int a, int b) {
    // The integer range leaves out its upper end, hence the + 1: drawBetween(2, 3) can give 2 or
    // 3.
    return Random::range(a, b + 1);
}

void setText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}

// The label as the objective panel prints it; a missing designer phrase prints as nothing.
std::string phrase(const std::vector<std::string>& phrases, int index) {
    return index >= 0 && index < static_cast<int>(phrases.size()) ? phrases[index] : std::string();
}
}  // namespace

void GameManager::Awake() {
    // The riding and race code reach the level through this reference, so it is set before
    // anything else here.
    instance = refAs<GameManager>();
    // Queued by name instead of called, which keeps the second half of the start-up out of Awake.
    invoke("tutttt", 0.0f);
    upgrade = false;
    isMoodSelection = false;
    clearInAirTutorial();
    PhysicsSettings::global().setGravity(kLevelGravity);
    onceTimerSound = true;
    christmasTime = state::get(keys::ChristmasTimeRunning);
}

void GameManager::Start() {
    LevelManager& lm = *LevelManager::inst;

    skipAd = false;
    doubleCashAd = false;
    // A free-ride clock waits for the first throttle; challenge and race clocks run at once.
    isCompleted = level::isFreeRide();

    // The time scale is global and a pause can leave it near zero. This has to come before
    // spawnBike, which sets it to 0 for a fresh challenge.
    Time::setTimeScale(1.0f);
    setText(currentTimeText, clockText(currentTimer));

    isPause = 0;
    target_time_for_3_stars = static_cast<float>(lm.starsTime);
    // With a starsTime of 60 the two thresholds are 60 and 54.
    target_time_for_2_stars = 0.9f * static_cast<float>(lm.starsTime);

    playerbikepos = lm.bikePositions;
    // Player and opponent share one start marker. InstantiateAiBike moves it 2 units along x a
    // second after the spawn, so spawnBike and setUpProgressBars have to read its position here in
    // Start, before that happens.
    ai_Bike_Position = lm.bikePositions;

    spawnBike();

    if (isRespawn && level::currentLevel() > 19) {
        // A lastCheckPoint of 3 lights lamps 0, 1 and 2. The cap of 5 and the size test keep the
        // loop inside the lamp list.
        const int passed = std::min(Checkpoint::lastCheckPoint, 5);
        for (int k = 0; k < passed && k < static_cast<int>(checkPointGreen.size()); ++k)
            if (UiImage* lamp = checkPointGreen[k].get()) lamp->color = kLampGreen;
    }

    setUpProgressBars();

    const int L = level::currentLevel();
    if (L == 16 || L == 18 || level::raceLevel() == 2) invoke("HeadlightOn", 0.5f);

    setText(LevelCounter, text::concat("Level ", level::levelInMode()));

    levelads::hideBanner();
    levelads::DesBannerRelatedToSize();
}

// Works in three steps: the mode and isRespawn choose the spawn point, clock and panels; the bike
// is created there; then challenges get their objective and races queue their opponent. A respawn
// leaves currentTimer alone, so the clock carries on from where it was.
void GameManager::spawnBike() {
    LevelManager& lm = *LevelManager::inst;
    // Without a start marker the bike spawns relative to the world origin.
    const Vec3 start = lm.bikePositions ? lm.bikePositions->transform().position() : Vec3(0.0f);
    const Vec3& cp = lastPointPosition;
    const int L = level::currentLevel();

    // Only a fresh attempt clears the flips; a respawn keeps those already made.
    if (!isRespawn) state::set(keys::Flips, 0);

    Vec3 spawnAt = start;
    if (level::isFreeRide()) {
        if (!isRespawn) {
            show(HUDPanel, true);
            currentTimer = 0.0f;
        } else {
            // x and y come from the checkpoint but z from the start marker, which keeps the bike
            // in the riding plane. For a checkpoint at x 150 the bike appears at 150 on level 19
            // and at 152 on level 20.
            spawnAt = Vec3(L >= 20 ? cp.x + 2.0f : cp.x, cp.y, start.z);
        }
    } else if (level::isChallenge()) {
        if (GameObject* rig = lm.mainCamera.get())
            if (rig->transform().childCount() > 0)
                if (auto* listener = rig->transform().child(0).gameObject().getComponent<AudioListener>()) {
                    // Switching off and on again leaves the listener enabled whatever state it was
                    // in.
                    listener->setEnabled(false);
                    listener->setEnabled(true);
                }
        if (!isRespawn) {
            // Holds the game still behind the objective panel. TimeScaleSetting and GOFunction
            // bring back full speed.
            Time::setTimeScale(0.0f);
            // Must be set before showChallengeObjective below, which prints it as the time limit.
            currentTimer = static_cast<float>(lm.levelTimer);
        } else {
            // A respawn shows no contract panel, so the clock starts here instead of in
            // TimeScaleSetting.
            timeStart = true;
            spawnAt = Vec3(cp.x + 2.0f, cp.y, start.z);
        }
    } else {
        if (!isRespawn) {
            if (lm.isAiLevel) startRaceIntro();
            currentTimer = 0.0f;
        } else {
            // A respawn skips the countdown whose end raises this flag in ControlsPanelOn, so it
            // is raised directly.
            if (lm.isAiLevel) setRaceStartFlag(true);
            const int race = level::raceLevel();
            // These are the flip races. startRaceIntro, which otherwise shows the counter and the
            // objective, does not run on a respawn.
            if (race == 6 || race == 8) {
                if (flipCounter) show(flipCounter->gameObject().refAs<GameObject>(), true);
                if (objectiveText) show(objectiveText->gameObject().refAs<GameObject>(), true);
                CountFlipsandSet();
            }
            spawnAt = Vec3(cp.x, cp.y, start.z);
        }
    }

    // A bad bike index or template must not stop the rest of the start-up.
    guarded("spawn bike", [&] {
        const int bike = shared::MenuManager::CurrentBike;
        if (bike < 0 || bike >= static_cast<int>(playerBikessssss.size()) || !playerBikessssss[bike])
            throw NullReferenceError("no bike template for bike index " + text::toString(bike));
        playerBike = rf::instantiate(*playerBikessssss[bike], spawnAt, kIdentity);
    });

    if (level::isChallenge()) {
        showChallengeObjective(isRespawn);
        if (!isRespawn) {
            ContractPanel();
            if (!characters.empty())
                show(characters[Random::range(0, static_cast<int>(characters.size()))], true);
        }
    }
    // Depends on the mode alone, not on isAiLevel, and applies to a respawn too.
    if (level::isRace()) invoke("InstantiateAiBike", 1.0f);
}

// Builds the five goal lines as text only; the drawn numbers are not stored and differ from call
// to call. A fresh attempt prints currentTimer as the limit, while a revive draws a figure from 50
// to 70 and leaves out the colour tags.
void GameManager::showChallengeObjective(bool revive) {
    std::array<std::string, 5> goals;
    if (!revive) {
        goals[0] = text::concat(" COMPLETE UNDER<color=Yellow> ", currentTimer, "</color> SEC");
        // Separate statements fix the order of the two draws; as arguments of one call their order
        // would be unspecified.
        const int stars = drawBetween(2, 3);
        const int secondsFor = drawBetween(30, 45);
        goals[1] = text::concat(" GET <color=Yellow> ", stars, "</color> STARS IN <color=Yellow> ",
                                secondsFor, "</color> SEC ");
    } else {
        goals[0] = text::concat(" COMPLETE UNDER ", drawBetween(50, 70), " SEC");
        const int stars = drawBetween(2, 3);
        const int secondsFor = drawBetween(30, 45);
        goals[1] = text::concat(" GET ", stars, " STARS IN ", secondsFor, " SEC ");
    }
    // This goal uses phrases 0 to 4 and the last one 5 to 14, so the two never pick the same
    // entry. The list needs 15 phrases for every draw to print something.
    goals[2] = text::concat(" PERFORM ", phrase(contractGoalsString, drawBetween(0, 4)));
    goals[3] = text::toString(level::challengeLevel());
    goals[4] = phrase(contractGoalsString, drawBetween(5, 14));
    for (size_t i = 0; i < goals.size() && i < contractGoals.size(); ++i) setText(contractGoals[i], goals[i]);
}

// Flip races get a notice with the required number of flips and return early, so neither the
// countdown nor its two delayed calls happen. Other races hide the HUD for 4 s, after which
// ControlsPanelOn brings it back and starts the race.
void GameManager::startRaceIntro() {
    const int race = level::raceLevel();
    if (race == 6 || race == 8) {
        show(flipInformationPanel, true);
        guarded("flip race notice", [&] {
            GameObject& panel = *flipInformationPanel;
            Label* notice = panel.transform().child(0).child(0).gameObject().getComponent<Label>();
            if (!notice) throw NullReferenceError("the flip race notice has no label");
            notice->text = text::concat(
                "To <color=yellow>clear</color> this level you have to make atleast <color=orange>",
                LevelManager::inst->targetFlips, "</color> Flips.");
        });
        show(HUDPanel, false);
        if (flipCounter) show(flipCounter->gameObject().refAs<GameObject>(), true);
        if (objectiveText) show(objectiveText->gameObject().refAs<GameObject>(), true);
        state::set(keys::Flips, 0);
        CountFlipsandSet();
        return;
    }
    showGo321WithoutControlHiding();
    show(HUDPanel, false);
    invoke("ControlsPanelOn", 4.0f);
    invoke("TimerOff", 4.0f);
}

// The intro carries the level script's control hiding (hide the riding buttons at once, show them
// again 4.01 s later); it is found by its content name because the scripts sit above the level.
void GameManager::setGo321ControlHiding(bool enabled) {
    GameObject* intro = go_321.get();
    if (!intro) return;
    for (const std::shared_ptr<Component>& c : intro->components())
        if (c->typeName() == "HideandShowControls") c->setEnabled(enabled);
}

void GameManager::showGo321WithoutControlHiding() {
    // Switched off before the intro is shown, so that the script is not active when the intro
    // appears.
    setGo321ControlHiding(false);
    show(go_321, true);
}

// Puts both progress bars and their marks on one scale, the straight-line distance from start to
// finish. With the finish 400 away, a checkpoint 100 from the start sits a quarter of the way
// along. Without a start marker or finish object nothing is changed.
void GameManager::setUpProgressBars() {
    LevelManager& lm = *LevelManager::inst;
    if (!lm.bikePositions || !lm.completeObject) return;
    const Vec3 start = lm.bikePositions->transform().position();
    const float total = glm::distance(start, lm.completeObject->transform().position());
    const int L = level::currentLevel();
    const int race = level::raceLevel();

    auto setMax = [&](const Ref<Slider>& bar) {
        if (Slider* s = bar.get()) s->setMaxValue(total);
    };
    if (L == 1 || L == 4 || level::isRace()) {
        setMax(AI_PlayerDirection);
        // The level canvas is shared by every level, so the opponent's bar takes its checkpoint
        // marks from the level's first three checkpoints, as the player's bar does; a mark
        // without a checkpoint is hidden.
        const std::array<Ref<Slider>*, 3> aiMarks = {&AI_checkpoint1, &AI_checkpoint2, &AI_checkpoint3};
        for (size_t i = 0; i < aiMarks.size(); ++i) {
            Slider* mark = aiMarks[i]->get();
            if (!mark) continue;
            mark->setMaxValue(total);
            const bool placed = i < lm.checkPoints.size() && lm.checkPoints[i];
            if (placed) mark->setValue(glm::distance(start, lm.checkPoints[i]->transform().position()));
            mark->gameObject().setActive(placed);
        }
    }

    // Other levels use only the first three marks; the loop below leaves the last two alone there.
    const bool fiveMarks =
        (level::isFreeRide() && L >= 20) || level::isChallenge() || (race >= 5 && race <= 7);
    const std::array<Ref<Slider>*, 5> marks = {&checkpoint1, &checkpoint2, &checkpoint3, &checkpoint4,
                                               &checkpoint5};
    setMax(playerDirection);
    const int count = fiveMarks ? 5 : 3;
    for (int i = 0; i < count; ++i) {
        Slider* bar = marks[i]->get();
        if (!bar) continue;
        bar->setMaxValue(total);
        // A mark without a checkpoint keeps its old value and visibility here, unlike the
        // opponent's marks above.
        if (i < static_cast<int>(lm.checkPoints.size()) && lm.checkPoints[i])
            bar->setValue(glm::distance(start, lm.checkPoints[i]->transform().position()));
    }
    if (level::isFreeRide() && L >= 20)
        for (int i = 3; i < 5; ++i)
            if (Slider* bar = marks[i]->get()) bar->gameObject().setActive(true);
}

void GameManager::tutttt() {
    invoke("WaterDripping", 0.5f);

    const int L = level::currentLevel();
    const int race = level::raceLevel();
    // Empty means leave the last two marks as they are. Free-ride level 20 matches neither
    // comparison below and so keeps what setUpProgressBars chose.
    std::optional<bool> extraMarks;
    if (level::isFreeRide() && L < 20)
        extraMarks = false;
    else if (level::isFreeRide() && L > 20)
        extraMarks = true;
    else if (level::isChallenge())
        extraMarks = true;
    else if (level::isRace())
        extraMarks = race >= 5 && race <= 7;
    if (extraMarks)
        for (Ref<Slider>* bar : {&checkpoint4, &checkpoint5})
            if (Slider* s = bar->get()) s->gameObject().setActive(*extraMarks);

    if (state::get(keys::TutorialRace) == 1) setThrottleTrainingDone(true);

    // The price grows with the level: level 10 with a draw of 5 costs 5000, and can range from
    // 4000 to 7000. Level 1 costs a flat 500.
    CoinsToRevive = L > 1 ? L * drawBetween(4, 7) * 100 : 500;
    setText(UseCoinsText, text::toString(CoinsToRevive));

    applySky();

    if (L == 8) show(blackImage, false);
    setText(TotalCoinsText, text::toString(state::get(keys::Coins)));

    // Comes after applySky so that race 2 ends up with the night sky.
    if (race == 2) applyNightSky();
}

void GameManager::ContractPanel() {
    show(HUDPanel, true);
    show(contract, true);
    const int n = level::challengeLevel();
    // For challenge 3 this shows between 6000 and 8400. The amount exists only in the label.
    setText(coinsInfoContract, text::concat(" * ", n * drawBetween(20, 28) * 100));
    setText(backFlipContract, " * 100 ");
    setText(frontFlipContract, " * 100 ");
    if (n != 8 && n != 16) Time::setTimeScale(0.0f);
}

void GameManager::TimeScaleSetting() {
    show(go_321, true);
    // Undoes showGo321WithoutControlHiding, so here the countdown does hide the riding buttons.
    setGo321ControlHiding(true);
    show(HUDPanel, true);
    timeStart = true;
    Time::setTimeScale(1.0f);
}

void GameManager::AcceptContract() {
    // Hides the panel only; the time scale and the clock stay as they are until another call
    // changes them.
    show(contract, false);
}

// Unlike TimeScaleSetting, this restores speed without a countdown and without touching timeStart.
void GameManager::GOFunction() {
    show(HUDPanel, true);
    Time::setTimeScale(1.0f);
}

void GameManager::ControlsPanelOn() {
    show(HUDPanel, true);
    show(go_321, false);
    // Without a race coordinator the flag reads false and setting it does nothing, so this also
    // works in a level that has none.
    if (!raceStartFlag()) setRaceStartFlag(true);
}

// Queued by startRaceIntro for the same moment as ControlsPanelOn; it silences the clock's warning
// sound and returns its colour and animation to rest.
void GameManager::TimerOff() {
    if (AudioSource* warning = clockSound()) warning->stop();
    paintClockWhite();
    if (Animator* pulse = clockAnimator()) pulse->setEnabled(false);
}

void GameManager::OnDestroy() {
    // With no name given, this drops every pending delayed call, such as the opponent queued by
    // spawnBike, so none fires on a level that is gone.
    cancelInvoke();
}

}  // namespace rf
