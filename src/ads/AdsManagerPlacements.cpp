// _ads_manager: the placements (which network is tried first, per placement) and the requests.
#include "ads/AdSceneSides.h"
#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/SceneFlow.h"

namespace rf {

namespace {
// A null pointer counts as not loaded, which covers the time before the first
// RequestInterstitial().
bool interstitialLoaded(const std::shared_ptr<ads::PeltoInterstitial>& ad) {
    return ad && ad->isLoaded();
}
}  // namespace

bool _ads_manager::placementOn(ads::AdPlacement placement) const {
    switch (placement) {
        case ads::AdPlacement::LevelSelection:
            return levelSelectionAds;
        case ads::AdPlacement::LevelComplete:
            return levelCompleteAds;
        case ads::AdPlacement::LevelFail:
            return levelFailAds;
        case ads::AdPlacement::Pause:
            return pauseAds;
        case ads::AdPlacement::Quit:
            return quitAds;
        case ads::AdPlacement::Loading:
            return loadingAds;
        case ads::AdPlacement::Reward:
            return rewardAds;
    }
    // A value outside the listed placements counts as switched on.
    return true;
}

void _ads_manager::_level_complete_ads() {
    if (placementOn(ads::AdPlacement::LevelComplete)) showPreferringPrimaryInterstitial();
}

void _ads_manager::_level_fail_ads() {
    if (placementOn(ads::AdPlacement::LevelFail)) showPreferringPrimaryInterstitial();
}

// Completion and failure prefer the primary interstitial. One that has loaded but is used up
// (isInterstialAdAvailable cleared, e.g. the viewer left through it) shows nothing, and the
// secondary network is not tried either.
void _ads_manager::showPreferringPrimaryInterstitial() {
    // A call made while an ad is on screen is dropped, not queued for later.
    if (adOnScreen()) return;
    guarded(this, "level complete or fail ad", [&] {
        if (interstitialLoaded(interstitial)) {
            if (isInterstialAdAvailable) interstitial->show();
        } else if (vexa_->isReady(placementId)) {
            vexa_->show(placementId);
        }
    });
}

// The pause prefers the secondary network's "video" placement.
void _ads_manager::_level_pause_ads() {
    if (adOnScreen() || !placementOn(ads::AdPlacement::Pause)) return;
    guarded(this, "level pause ad", [&] {
        // The reverse of the order used for completion and failure. The primary interstitial is
        // reached when the secondary network is not ready, and it must be both loaded and not used
        // up.
        if (vexa_->isReady(placementId))
            vexa_->show(placementId);
        else if (interstitialLoaded(interstitial) && isInterstialAdAvailable)
            interstitial->show();
    });
}

// Tries the secondary network, then the primary one. If either shows a video the banners are
// hidden; if neither does, the request ends in noVideo(), so the scene that asked gets an answer.
void _ads_manager::_show_rewarded_vexa_pelto() {
    if (adOnScreen()) return;
    // With rewarded videos switched off the player hears "no video", as when none has loaded.
    if (!placementOn(ads::AdPlacement::Reward)) {
        noVideo();
        return;
    }
    // Turns true after a show() call has been made. A network that is not ready leaves it false,
    // which lets the next one be tried.
    bool shown = false;
    guarded(this, "rewarded video (secondary network)", [&] {
        if (vexa_->isReady(myPlacementId)) {
            vexa_->show(myPlacementId);
            shown = true;
        }
    });
    if (!shown)
        guarded(this, "rewarded video (primary network)", [&] {
            if (pelto_->rewardedVideo().isLoaded()) {
                pelto_->rewardedVideo().show();
                shown = true;
            }
        });
    if (shown) {
        guarded(this, "banners under a video", [&] {
            hideBanner();
            hideBannerRelatedToSize();
        });
        return;
    }
    noVideo();
}

// Passes the "no video" answer to the part of the scene that is waiting for it: the level side in
// a level, otherwise the garage or the menu.
void _ads_manager::noVideo() {
    if (!isMenuScene()) {
        guarded(this, "no video in the level", [] {
            if (ads::LevelVideoSide* level = ads::levelSide()) level->NoVideoAvailable();
        });
        return;
    }
    guarded(this, "no video in the menu", [] {
        // The garage gets the answer if one of its part video flags is set. A garage without a
        // flag falls through to the menu, whose own video was then the one requested.
        if (ads::GarageVideoSide* garage = ads::garageSide(); garage && garage->anyPartVideoFlag())
            garage->NoVideoForParts();
        else if (ads::MenuVideoSide* menu = ads::menuSide())
            menu->NoVideoAvailable();
    });
}

void _ads_manager::_show_pelto_interstitial_Ad() {
    guarded(this, "primary interstitial", [&] {
        // Loading is the one condition here; the placement switches and isInterstialAdAvailable
        // are not consulted.
        if (interstitialLoaded(interstitial)) interstitial->show();
    });
}

void _ads_manager::_show_pelto_RewardBasedVideo_Ad() {
    guarded(this, "primary rewarded video", [&] {
        if (pelto_->rewardedVideo().isLoaded()) pelto_->rewardedVideo().show();
    });
}

void _ads_manager::_show_vexa_Ad() {
    guarded(this, "secondary rewarded video", [&] {
        if (vexa_->isReady(myPlacementId)) vexa_->show(myPlacementId);
    });
}

void _ads_manager::_Show_vexa_rewarded_Ad() {
    _show_vexa_Ad();
}

// ---- requests ----------------------------------------------------------------------------------

void _ads_manager::RequestInterstitial() {
    guarded(this, "interstitial request", [&] {
        // There is one interstitial at a time, so the previous one is destroyed before its pointer
        // is replaced. The handlers below are attached before load() so that they receive its
        // result.
        if (interstitial) interstitial->destroy();
        interstitial = pelto_->createInterstitial(_pelto_Interstitial);
        ads::AdEvents& e = interstitial->events;
        e.loaded = [this] { isInterstialAdAvailable = true; };
        e.failedToLoad = [this] { isInterstialAdAvailable = false; };
        e.closed = [this] {  // HandleInterstitialClosed
            // A closed ad is used up. The flag stays false until the ad requested on the next line
            // reports that it has loaded.
            isInterstialAdAvailable = false;
            RequestInterstitial();
        };
        // Leaving through the ad uses it up but requests nothing; the replacement comes with the
        // closed event or with another explicit request.
        e.leftApplication = [this] { isInterstialAdAvailable = false; };
        interstitial->load();
    });
}

void _ads_manager::RequestRewardBasedVideo() {
    guarded(this, "rewarded video request", [&] { pelto_->rewardedVideo().load(_pelto_Rewarded); });
}

// Chooses the ad unit for the coming moment and requests an ad for it. Any type other than pause
// or fail takes the completion unit.
void _ads_manager::CustomInterstitialRequest(InterstitialType type) {
    const std::string& unit = type == InterstitialType::pause_interstital   ? pelto_interstital_pause
                              : type == InterstitialType::fail_interstitial ? pelto_interstital_fail
                                                                            : _pelto_interstital_complete;
    // An ad already loaded for this unit is kept. For example, two pause requests in a row load
    // once if the first has finished loading by the second; a request for the fail unit after that
    // replaces the pause ad.
    if (interstitialLoaded(interstitial) && _pelto_Interstitial == unit) return;
    // The unit is remembered in the member because the request made after a close reads it again,
    // so the same kind of ad is reloaded.
    _pelto_Interstitial = unit;
    RequestInterstitial();
}

void _ads_manager::subscribeRewardedVideo() {
    ads::PeltoRewardedVideo& video = pelto_->rewardedVideo();
    // The reward's name and amount from the network are ignored; GetReward() decides what to pay
    // from the scene's flags.
    video.rewarded = [this](const std::string&, double) { invoke("GetReward", 0.2f); };
    // The next video is loaded on every close, whether or not a reward was earned.
    video.events.closed = [this] { RequestRewardBasedVideo(); };
}

// A finished video schedules the reward and a failed one is logged. Any other result, such as a
// skipped video, pays nothing and leaves no message.
void _ads_manager::OnVexaDidFinish(const std::string&, ads::ShowResult result) {
    if (result == ads::ShowResult::Finished)
        invoke("GetReward", 0.25f);
    else if (result == ads::ShowResult::Failed)
        log::warn("The ad did not finish due to an error");
}

}  // namespace rf
