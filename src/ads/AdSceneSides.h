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
enum class CustomPart { Handle, Tyre, Exhaust, NumberPlate };
inline constexpr CustomPart kCustomParts[] = {CustomPart::Handle, CustomPart::Tyre, CustomPart::Exhaust,
                                              CustomPart::NumberPlate};

class GarageVideoSide {
  public:
    virtual ~GarageVideoSide() = default;
    // The part-video flags: a video was asked for the waiting variant of that part.
    virtual bool partFlag(CustomPart part) const = 0;
    virtual void setPartFlag(CustomPart part, bool on) = 0;
    virtual int waitingVariant(CustomPart part) const = 0;
    virtual void hideConfirmDialog() = 0;
    // The variant's label reads "CLAIMED" and its button no longer responds.
    virtual void markClaimed(CustomPart part, int variant) = 0;
    virtual void VideoNotAvailable() = 0;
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
