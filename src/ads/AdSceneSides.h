#pragma once
// What the scenes that ask for ads do for the ad manager. The ad manager sits below the level,
// the menu and the garage, so each of them registers a source of its side here and the manager
// calls through it: the reward dispatch, the no-video notices and the banner placeholders.
#include <functional>

namespace rf::ads {

// The level controller of a loaded level scene.
class LevelVideoSide {
  public:
    virtual ~LevelVideoSide() = default;
    // The requester flags: what a finished video pays.
    virtual bool skipAd() const = 0;
    virtual bool doubleCashAd() const = 0;
    virtual bool videoAd() const = 0;
    virtual void clearVideoAd() = 0;
    virtual void revive() = 0;  // the level's "WatchVideo"
    virtual void SkipPaanaal() = 0;
    virtual void CashDoublerPaanaal() = 0;
    virtual void NoVideoAvailable() = 0;
    // The frame drawn behind the large banner on the level's panels.
    virtual void bannerPlaceholder(bool on) = 0;
};

// The main menu.
class MenuVideoSide {
  public:
    virtual ~MenuVideoSide() = default;
    virtual void SetText() = 0;  // refresh the coin counters
    virtual void NoVideoAvailable() = 0;
    virtual void bannerPlaceholder(bool on) = 0;
};

// The customisation view of the garage (in the menu scene): parts whose variants cost a video.
class GarageVideoSide {
  public:
    virtual ~GarageVideoSide() = default;
    // A video was asked for the waiting variant of a part (one of the part-video flags is set).
    virtual bool anyPartVideoFlag() const = 0;
    // A finished video pays the waiting variant of the first flagged part that a video unlocks;
    // false when none applies.
    virtual bool RewardPartVideo() = 0;
    // No video on either network: every part flag cleared, the garage's no-video notice shown.
    virtual void NoVideoForParts() = 0;
};

// Each returns the side of the scene now loaded, or nullptr.
using LevelSideSource = std::function<LevelVideoSide*()>;
using MenuSideSource = std::function<MenuVideoSide*()>;
using GarageSideSource = std::function<GarageVideoSide*()>;
// Each setter returns the source it replaced (tests put it back).
LevelSideSource setLevelSideSource(LevelSideSource source);
MenuSideSource setMenuSideSource(MenuSideSource source);
GarageSideSource setGarageSideSource(GarageSideSource source);
LevelVideoSide* levelSide();
MenuVideoSide* menuSide();
GarageVideoSide* garageSide();

}  // namespace rf::ads
