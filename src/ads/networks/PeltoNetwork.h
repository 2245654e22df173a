#pragma once
// The primary ad network, in house: the SDK surface the ad manager calls (initialise; banners,
// interstitials and one shared rewarded video by ad unit, with load, is-loaded, show, hide,
// position and event callbacks). It serves our own promotions; nothing leaves the machine. Fill
// and load time come from AdSettings. Events are delivered from tick(), on the game's thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/networks/AdSettings.h"
#include "ads/networks/PromoCard.h"
#include "platform/core/Ref.h"

namespace rf::ads {

enum class AdPosition { Top, TopLeft, TopRight };
enum class BannerSize { Standard, MediumRectangle };  // 320x50 and 300x250

class PeltoNetwork;

// A load in flight: fires loaded or failed `loadSeconds` after the call.
struct PendingLoad {
    bool active = false;
    float remaining = 0.0f;
    bool fills = true;
};

struct AdEvents {
    std::function<void()> loaded, failedToLoad, opening, closed, leftApplication;
};

// A banner. Once loaded and shown it can be tapped: it then reports opening and opens its
// promotion on the network's card; closing the card reports closed, "PLAY NOW" reports
// left-application first.
class PeltoBanner {
  public:
    AdEvents events;

    void load();
    void show();
    void hide();
    void setPosition(AdPosition position);
    void destroy();
    // The player tapped the banner (its view's button does this).
    void tap();

    bool isLoaded() const { return loaded_; }
    // On screen: loaded and not hidden.
    bool isVisible() const { return loaded_ && shown_; }
    AdPosition position() const { return position_; }
    BannerSize size() const { return size_; }
    const std::string& unit() const { return unit_; }
    GameObject* view() const { return view_.get(); }

  private:
    friend class PeltoNetwork;
    PeltoBanner(PeltoNetwork& network, std::string unit, BannerSize size, AdPosition position);
    void tick(float dt);
    void refresh();

    PeltoNetwork* network_;
    std::string unit_;
    Promotion promotion_;
    std::weak_ptr<PeltoBanner> self_;
    BannerSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool shown_ = true;
    bool destroyed_ = false;
    PendingLoad pending_;
    Ref<GameObject> view_;
    Ref<GameObject> placeholder_;
};

class PeltoInterstitial : public std::enable_shared_from_this<PeltoInterstitial> {
  public:
    AdEvents events;

    void load();
    bool isLoaded() const { return loaded_; }
    void show();
    void destroy();
    const std::string& unit() const { return unit_; }

  private:
    friend class PeltoNetwork;
    PeltoInterstitial(PeltoNetwork& network, std::string unit) : network_(&network), unit_(std::move(unit)) {}
    void tick(float dt);

    PeltoNetwork* network_;
    std::string unit_;
    bool loaded_ = false;
    bool destroyed_ = false;
    PendingLoad pending_;
};

// The one rewarded video of the SDK.
class PeltoRewardedVideo {
  public:
    AdEvents events;
    std::function<void()> started;
    std::function<void(const std::string& type, double amount)> rewarded;

    void load(const std::string& unit);
    bool isLoaded() const { return loaded_; }
    void show();

  private:
    friend class PeltoNetwork;
    explicit PeltoRewardedVideo(PeltoNetwork& network) : network_(&network) {}
    void tick(float dt);

    PeltoNetwork* network_;
    std::string unit_;
    bool loaded_ = false;
    PendingLoad pending_;
};

class PeltoNetwork {
  public:
    // The network's objects (cards, banners) live under `host`.
    explicit PeltoNetwork(GameObject& host);
    ~PeltoNetwork();
    PeltoNetwork(const PeltoNetwork&) = delete;
    PeltoNetwork& operator=(const PeltoNetwork&) = delete;

    void initialize(const std::string& appId);
    bool isInitialized() const { return initialized_; }
    const std::string& appId() const { return appId_; }

    std::shared_ptr<PeltoBanner> createBanner(const std::string& unit, BannerSize size, AdPosition position);
    std::shared_ptr<PeltoInterstitial> createInterstitial(const std::string& unit);
    PeltoRewardedVideo& rewardedVideo() { return *rewarded_; }

    // Delivers due events; `dt` in real seconds.
    void tick(float dt);

    PromoCard& card() { return card_; }
    GameObject& host() const;
    // The next promotion for a banner (banners have a rotation of their own).
    const Promotion& nextBannerPromotion();

  private:
    Ref<GameObject> host_;
    std::string appId_;
    bool initialized_ = false;
    PromoCard card_;
    std::unique_ptr<PeltoRewardedVideo> rewarded_;
    std::vector<std::weak_ptr<PeltoBanner>> banners_;
    std::vector<std::weak_ptr<PeltoInterstitial>> interstitials_;
    size_t bannerPromotion_ = 0;
};

// The next promotion of the full-screen cards: both networks draw from one rotation, so
// successive ads show different promotions.
const Promotion& nextCardPromotion();
// The promotion at `index` of the configured list (or of the built-in one when none is set).
const Promotion& promotionAt(size_t index, const std::vector<Promotion>& configured);

}  // namespace rf::ads
