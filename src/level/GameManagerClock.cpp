// GameManager: the per-frame work (frame-rate read-out, timed-reward countdown, level clock, the
// low-time warning of the challenge clock, handing the back key on) and the clock's text.
#include "ads/AdsManager.h"
#include "level/GameManager.h"
#include "level/LevelNumbers.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/text/Format.h"
#include "platform/ui/Label.h"
#include "state/Keys.h"

namespace rf {

namespace {
// Runs the level clock each frame and the warning that goes with its last seconds. Free ride and
// races count up, while a challenge counts down and fails the level at zero. The flag
// onceTimerSound links the parts: Update starts the warning only while it is set,
// CountDownSoundWithEffects clears it, and ResetCountDown sets it again when IncreaseTime lifts
// the clock out of the low range. Update also drives the lightning countdown and passes on the
// back key.
constexpr float kLowTime = 12.0f;
constexpr float kFlipTimeBonus = 4.0f;
}  // namespace

std::string GameManager::clockText(float seconds, const char* separator) {
    // Truncates, so 125.9 seconds becomes 125 and reads 02 and 05 around the separator.
    const int whole = static_cast<int>(seconds);
    return text::concat(text::formatNumber(whole / 60, "00"), separator,
                        text::formatNumber(whole % 60, "00"));
}

void GameManager::Update() {
    const float dt = Time::deltaTime();
    Input& input = Input::current();
    watchTutorialStep();

    if (input.fingerCount() >= 3)
        if (Label* fps = fpsCounterText.get()) fps->gameObject().setActive(!fps->gameObject().activeSelf());

    christmasTime -= dt;
    if (christmasTime <= 0.0f)
        christmasTime = keys::kChristmasCountdownSeconds;
    else
        state::set(keys::ChristmasTimeRunning, christmasTime);

    // Cleared on every frame and refilled only while the level runs, so both are empty once
    // isCompleted is set.
    minutes.clear();
    seconds.clear();
    if (!isCompleted) {
        if (level::isFreeRide()) {
            currentTimer += dt;
            // The test for above zero makes the crossing fire once; PlayLightning then sets the
            // next interval.
            if (interval > 0.0f && intervalTime) {
                interval -= dt;
                if (interval <= 0.0f) PlayLightning();
            }
        } else if (level::isChallenge()) {
            if (timeStart) currentTimer -= dt;
            if (currentTimer <= 0.0f) {
                invoke("levelFailed", 0.0f);
                invoke("TimeCrash", 0.0f);
                // Held at zero so the label below never shows a negative time.
                currentTimer = 0.0f;
            }
        } else {
            currentTimer += dt;
        }

        const int whole = static_cast<int>(currentTimer);
        minutes = text::formatNumber(whole / 60, "00");
        seconds = text::formatNumber(whole % 60, "00");
        if (Label* clock = currentTimeText.get()) clock->text = text::concat(minutes, " : ", seconds);

        if (level::isChallenge()) {
            if (currentTimer > 0.0f && currentTimer <= kLowTime && onceTimerSound) {
                onceTimerSound = false;
                CountDownSoundWithEffects();
            } else if (currentTimer <= 0.0f) {
                if (AudioSource* warning = clockSound(); warning && warning->isPlaying()) warning->stop();
            }
        }
    }

    // Stands outside the isCompleted test, so the key still works after the level has ended.
    if (_ads_manager::backKeyForScene()) backKey();  // a showing ad takes the back key
}

void GameManager::CountDownSoundWithEffects() {
    // Cleared before the early return, so the warning counts as used even when a panel keeps it
    // silent.
    onceTimerSound = false;
    AudioSource* warning = clockSound();
    if (pauseCompleteOrFailShowing() || (warning && warning->isPlaying())) return;
    if (warning) warning->play();
    if (Animator* pulse = clockAnimator()) pulse->setEnabled(true);
}

void GameManager::ResetCountDown() {
    // Armed again before the early returns, so the next drop to 12 seconds can warn even if
    // nothing is playing now.
    onceTimerSound = true;
    AudioSource* warning = clockSound();
    if (pauseCompleteOrFailShowing() || !warning || !warning->isPlaying()) return;
    if (currentTimer >= kLowTime) {
        warning->stop();
        paintClockWhite();
    }
    if (Animator* pulse = clockAnimator()) pulse->setEnabled(false);
}

void GameManager::IncreaseTime() {
    currentTimer += kFlipTimeBonus;
    // With 9 seconds left the bonus gives 13 and the warning is reset; with 6 left it gives 10 and
    // the warning carries on.
    if (currentTimer >= kLowTime) ResetCountDown();
}

}  // namespace rf
