#pragma once
// `_ads_manager`: the one object through which the game shows ads. It is created in the start-up
// scene, survives every scene change and drives the two in-house networks: the primary network
// (banners, interstitials, a rewarded video) and the secondary video network (the "video" and
// "rewardedVideo" placements). It also moves the start-up scene on after `loadingTime` and
// counts application starts for the menu's cross-promotion panel. (The menu's share cooldown
// runs in ads/ShareCooldown.h, driven by the menu.)
//
// Which network a placement tries first is fixed per placement (AdsManagerPlacements.cpp).
// A finished video comes back as a delayed `GetReward`, which pays what the requesting scene
// asked for (AdsManagerRewards.cpp). Every network call is guarded: a failure is logged and the
// game goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdPlacement.h"
#include "ads/networks/PeltoNetwork.h"
#include "ads/networks/VexaNetwork.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

template <class T>
class TypeBuilder;

enum class InterstitialType { pause_interstital = 0, fail_interstitial = 1, complete_interstitial = 2 };

class _ads_manager : public Behaviour, public ads::VexaListener {
  public:
    // ---- configuration of the start-up scene -------------------------------------------------
    std::string _pelto_App_id;
    std::string _pelto_Banner;
    std::string _pelto_Interstitial;
    std::string _pelto_Rewarded;
    std::string _vexa_id;
    std::string pelto_interstital_pause, pelto_interstital_fail, _pelto_interstital_complete;
    float loadingTime = 0.3f;
    std::string myPlacementId = "rewardedVideo";
    std::string placementId = "video";
    // Where ads may appear (ads/AdPlacement.h): a place switched off shows none of its own.
    bool levelSelectionAds = true;
    bool levelCompleteAds = true;
    bool levelFailAds = true;
    bool pauseAds = true;
    bool quitAds = true;
    bool loadingAds = true;
    bool rewardAds = true;
    bool placementOn(ads::AdPlacement placement) const;

    // ---- state ---------------------------------------------------------------------------------
    std::shared_ptr<ads::PeltoBanner> bannerView;          // the small banner, made on first show
    std::shared_ptr<ads::PeltoBanner> relativeBannerView;  // the large banner, made on first show
    std::shared_ptr<ads::PeltoInterstitial> interstitial;
    bool isInterstialAdAvailable = false;
    bool smallBanner = false;
    bool bigBanner = false;

    static int crossNumber;
    static Ref<_ads_manager> _instance;
    // The manager, found in the loaded scenes (and kept alive across scenes) when none is set.
    static _ads_manager* Instance();

    // ---- lifecycle -----------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void NewFunction();
    void init();
    void ShowInfoPanel();

    // ---- placements ----------------------------------------------------------------------------
    void _level_complete_ads();
    void _level_fail_ads();
    void _level_pause_ads();
    void _show_rewarded_vexa_pelto();
    void RewardedCheck() { _show_rewarded_vexa_pelto(); }
    void _show_pelto_interstitial_Ad();
    void _show_pelto_RewardBasedVideo_Ad();
    void _show_vexa_Ad();
    void _Show_vexa_rewarded_Ad();

    // ---- banners -------------------------------------------------------------------------------
    void _show_pelto_Banner(ads::AdPosition position);
    void _show_pelto_Banner_according_deviceSize(ads::AdPosition position);
    // The same for a place of the game: shown when the place's ads are on, hidden otherwise.
    void _show_pelto_Banner(ads::AdPosition position, ads::AdPlacement where);
    void _show_pelto_Banner_according_deviceSize(ads::AdPosition position, ads::AdPlacement where);
    void hideBanner();
    void DestroyBanner() { hideBanner(); }
    void hideBannerRelatedToSize();
    void DesBannerRelatedToSize() { hideBannerRelatedToSize(); }
    void DessssBanner();
    void DesssssRelatedToSize();
    void CheckBanneerAvailablity() {}

    // ---- requests ------------------------------------------------------------------------------
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void CustomInterstitialRequest(InterstitialType type);

    // ---- rewards -------------------------------------------------------------------------------
    void GetReward();

    // ---- the networks (tests and the scripted viewer reach them here) ---------------------------
    ads::PeltoNetwork* pelto() const { return pelto_.get(); }
    ads::VexaNetwork* vexa() const { return vexa_.get(); }
    // A full-screen card of either network is showing.
    bool adOnScreen() const;
    // The back key belongs to the card this frame: it closes a showing card (as on a phone), and
    // the scene under it must not act on the same press.
    bool takesBackKey() const;
    // The scene's back key, unless a card takes it. Safe without a manager.
    static bool backKeyForScene();

    // VexaListener
    void OnVexaDidFinish(const std::string& placement, ads::ShowResult result) override;

    static void resetStatics();
    static void describe(TypeBuilder<_ads_manager>& t);

  private:
    void subscribeRewardedVideo();
    void showPreferringPrimaryInterstitial();
    void noVideo();
    void subscribeLargeBanner();
    void placeholder(bool on);
    bool isMenuScene() const;

    std::unique_ptr<ads::PeltoNetwork> pelto_;
    std::unique_ptr<ads::VexaNetwork> vexa_;
    uint64_t backKeyFrame_ = 0;  // the frame a card was closed by the back key, + 1
};

}  // namespace rf
