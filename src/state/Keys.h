#pragma once
// Every key of the persistent store with its type and default.
//
//   state::get(keys::Coins)               == Store::getInt("Coins", 0)
//   state::set(keys::Coins, 500)
//   Store::getInt(keys::bike(3))          // "Bike3"
//   state::has(keys::PurchaseForcefully)  // keys used only by their presence
//
// Keys convert to std::string_view, so they also work with the Store operations directly.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"
#include "platform/text/Format.h"

namespace rf {

template <class T>
struct StoreKey {
    std::string_view name;
    T defaultValue;
    constexpr operator std::string_view() const { return name; }
};
using IntKey = StoreKey<int32_t>;
using FloatKey = StoreKey<float>;
using TextKey = StoreKey<std::string_view>;
// A key used only by its presence (absent = "not yet"); written as the integer 1.
struct PresenceKey {
    std::string_view name;
    constexpr operator std::string_view() const { return name; }
};

namespace keys {

// ---- progress and modes ----
inline constexpr IntKey Levels{"Levels", 0};                      // highest completed free-ride level 0-40
inline constexpr IntKey LevelsSecondMode{"LevelsSecondMode", 0};  // highest completed challenge level 0-20
inline constexpr IntKey LevelsThirdMode{"LevelsThirdMode", 0};    // highest completed race level 0-8
inline constexpr IntKey MultiPlayer{"MultiPlayer", 0};            // 1 = race mode unlocked; never reset
inline constexpr IntKey ChallengeModeFinished{"ChallengeModeFinished", 0};
inline constexpr std::string_view FreeStarsPrefix = "FreeStars";            // + level 1-40: stars 1-3
inline constexpr std::string_view ChallengeStarsPrefix = "ChallengeStars";  // + level 1-20: stars 1-3
inline constexpr int32_t StarsDefault = 0;

// ---- coins and bikes ----
inline constexpr IntKey Coins{"Coins", 0};
inline constexpr std::string_view BikePrefix = "Bike";  // + index 0-7: 1 = owned
inline constexpr int32_t BikeOwnedDefault = 0;
inline constexpr int kBikeCount = 8;
inline constexpr IntKey BikeModels{"BikeModels", 0};  // index of the equipped bike

// ---- race bike requirement (race levels 5 and 7) ----
inline constexpr PresenceKey PurchaseForcefully{"PurchaseForcefully"};
inline constexpr PresenceKey PurchaseForcefullyAgain{"PurchaseForcefullyAgain"};
inline constexpr IntKey BikeForAILevel5{"BikeForAILevel5", 0};
inline constexpr IntKey BikeForAILevel7{"BikeForAILevel7", 0};

// ---- customisation parts: "<kind>_<n>", n = 1-4, 1 = owned ----
inline constexpr std::string_view HandlePrefix = "handle_";
inline constexpr std::string_view BodyPrefix = "body_";
inline constexpr std::string_view ExhaustPrefix = "exaut_";
inline constexpr std::string_view TyrePrefix = "tyre_";
inline constexpr std::string_view NumberPlatePrefix = "nplate_";
inline constexpr int32_t PartOwnedDefault = 0;

// ---- daily reward and social rewards ----
inline constexpr IntKey weeklyReward{"weeklyReward", 0};
inline constexpr IntKey Day{"Day", 0};
inline constexpr IntKey Claimed{"Claimed", 0};
// Written as "0" when absent, before it is read; "0" does not parse, so it reads as the earliest date.
inline constexpr TextKey TimeAtLeave{"TimeAtLeave", "0"};
inline constexpr FloatKey Ctime{"Ctime", 0.0f};
inline constexpr IntKey FacebookClicked{"FacebookClicked", 0};
inline constexpr IntKey TwitterClicked{"TwitterClicked", 0};
inline constexpr IntKey YouTubeClicked{"YouTubeClicked", 0};  // never written
// Absent until a share cooldown starts; pattern kShareTimePattern; deleted when it is over.
inline constexpr TextKey shareTime{"shareTime", ""};
inline constexpr std::string_view kShareTimePattern = "MM/dd/yyyy HH:mm:ss";

// ---- settings ----
inline constexpr IntKey control{"control", 0};            // 0 = lean buttons, 1 = tilt
inline constexpr IntKey qualityLevel{"qualityLevel", 1};  // 0-2; 1 is written at the first menu start
// 0-1; the slider's designed value is stored on the first start (this default only stands in).
inline constexpr FloatKey setMusicVolume{"setMusicVolume", 1.0f};
inline constexpr FloatKey setSoundVolume{"setSoundVolume", 1.0f};
// The player's own bindings of a control (throttle, brake, leanForward, leanBack, jump,
// pause): two slots of key names ("Right,D") or gamepad button names ("RightTrigger,A"), an
// empty slot written as nothing ("Space,"). Absent = the default binding.
inline constexpr std::string_view BindingKeysPrefix = "BindingKeys_";  // + control
inline constexpr std::string_view BindingPadPrefix = "BindingPad_";    // + control

// ---- tutorials, prompts and one-shot flags ----
inline constexpr IntKey TutorialRace{"TutorialRace", 0};
inline constexpr IntKey TutorialRace_level1{"TutorialRace_level1", 0};  // never written
inline constexpr IntKey TutorialBrake{"TutorialBrake", 0};
inline constexpr IntKey TutorialLeftRight{"TutorialLeftRight", 0};
inline constexpr IntKey RateusDone{"RateusDone", 0};
inline constexpr PresenceKey MultiPopUpOneTime{"MultiPopUpOneTime"};

// ---- counters and markers ----
inline constexpr IntKey CrossPlateFormAd{"CrossPlateFormAd", 0};  // absent before the first launch
inline constexpr IntKey Flips{"Flips", 0};
inline constexpr std::string_view RestartPrefix = "restart";       // + CurrentLevel
inline constexpr std::string_view LevelFailPrefix = "level_fail";  // + level (see levelFail)
inline constexpr std::string_view LevelSkipPrefix = "level_skip";  // + CurrentLevel
inline constexpr PresenceKey Christmastime{"Christmastime"};
inline constexpr FloatKey ChristmasTimeRunning{"ChristmasTimeRunning", 0.0f};
inline constexpr float kChristmasCountdownSeconds = 86400.0f;
inline constexpr TextKey devicestatus{"devicestatus", ""};  // "low" marks a low-end device; never written

// ---- keys built at run time: prefix + decimal digits, no leading zeros or separator ----

// "Bike" + index; only 0-7 form ownership keys (std::out_of_range otherwise).
inline std::string bike(int index) {
    if (index < 0 || index >= kBikeCount)
        throw std::out_of_range("no bike ownership key for index " + text::toString(index));
    return text::concat(BikePrefix, index);
}
// "FreeStars" + free-ride level 1-40 (std::out_of_range otherwise).
inline std::string freeStars(int level) {
    if (level < 1 || level > 40)
        throw std::out_of_range("no free-ride stars key for level " + text::toString(level));
    return text::concat(FreeStarsPrefix, level);
}
// "ChallengeStars" + challenge level 1-20 (std::out_of_range otherwise).
inline std::string challengeStars(int level) {
    if (level < 1 || level > 20)
        throw std::out_of_range("no challenge stars key for level " + text::toString(level));
    return text::concat(ChallengeStarsPrefix, level);
}
// "restart" + CurrentLevel: 1 once the "restart" event was sent for that level number.
inline std::string restart(int currentLevel) {
    return text::concat(RestartPrefix, currentLevel);
}
// "level_fail" + level: CurrentLevel up to 40, else CurrentLevelSecondMode (also in race levels).
inline std::string levelFail(int level) {
    return text::concat(LevelFailPrefix, level);
}
// "BindingKeys_" / "BindingPad_" + a control's name.
inline std::string bindingKeys(std::string_view control) {
    return text::concat(BindingKeysPrefix, control);
}
inline std::string bindingPad(std::string_view control) {
    return text::concat(BindingPadPrefix, control);
}
// "level_skip" + CurrentLevel.
inline std::string levelSkip(int currentLevel) {
    return text::concat(LevelSkipPrefix, currentLevel);
}

// The optional customisation parts; part n = 1-4 (std::out_of_range otherwise).
enum class PartKind { Handle, Body, Exhaust, Tyre, NumberPlate };
inline std::string part(PartKind kind, int n) {
    if (n < 1 || n > 4) throw std::out_of_range("no part key for variant " + text::toString(n));
    std::string_view prefix = kind == PartKind::Handle    ? HandlePrefix
                              : kind == PartKind::Body    ? BodyPrefix
                              : kind == PartKind::Exhaust ? ExhaustPrefix
                              : kind == PartKind::Tyre    ? TyrePrefix
                                                          : NumberPlatePrefix;
    return text::concat(prefix, n);
}

}  // namespace keys

// ---- typed access through the global Store ----
namespace state {
inline int32_t get(const IntKey& k) {
    return Store::getInt(k.name, k.defaultValue);
}
inline float get(const FloatKey& k) {
    return Store::getFloat(k.name, k.defaultValue);
}
inline std::string get(const TextKey& k) {
    return Store::getString(k.name, k.defaultValue);
}
inline void set(const IntKey& k, int32_t v) {
    Store::setInt(k.name, v);
}
inline void set(const FloatKey& k, float v) {
    Store::setFloat(k.name, v);
}
inline void set(const TextKey& k, std::string_view v) {
    Store::setString(k.name, v);
}
inline bool has(std::string_view key) {
    return Store::hasKey(key);
}
// Marks a presence key (stores the integer 1).
inline void mark(const PresenceKey& k) {
    Store::setInt(k.name, 1);
}
inline void remove(std::string_view key) {
    Store::deleteKey(key);
}
}  // namespace state

}  // namespace rf
