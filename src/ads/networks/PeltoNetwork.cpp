/*
 * Simulates an ad SDK by means of timers and a single shared card. A load only starts a countdown;
 * the network's tick runs it down, sets the loaded flag from the unit's fill setting and fires the
 * loaded or failed event. Showing an interstitial or rewarded video, or tapping a banner, opens
 * the one PromoCard, whose callbacks are passed on as the ad's events. While that card is open,
 * further shows and taps are ignored. The network holds banners and interstitials weakly, so their
 * lifetime is up to the caller.
 */
#include "ads/networks/PeltoNetwork.h"

#include <algorithm>
#include <stdexcept>

#include "ads/networks/BannerView.h"
#include "platform/core/Engine.h"
#include "state/Statics.h"

namespace rf::ads {

namespace {

void fire(std::function<void()> event) {  // a copy: the handler may replace the event
    if (event) event();
}

// Counts a load down; true on the frame it completes.
bool due(PendingLoad& load, float dt) {
    // An idle load returns early, and active is cleared on completion, so each load reports once.
    // With 0.05 s remaining and a dt of 0.1 the rest drops to -0.05 and the load completes. Even a
    // load time of zero completes in a later due() call, not inside load().
    if (!load.active) return false;
    load.remaining -= dt;
    if (load.remaining > 0.0f) return false;
    load.active = false;
    return true;
}

// Length and fill are copied when the load starts, so a settings change during the countdown
// affects only the next load.
PendingLoad startLoad(const AdUnitSettings& unit) {
    return PendingLoad{true, unit.loadSeconds, unit.fill};
}

// The list is static because promotionAt returns references into it.
const std::vector<Promotion>& builtInPromotions() {
    static const std::vector<Promotion> list = {
        {"course", "NEW COURSE: CANYON DROP", "Ramps, loops and a finish flag over the gorge"},
        {"bike", "THE HORNET IS IN THE GARAGE", "More grip, more air, more flips"},
    };
    return list;
}

}  // namespace

size_t& cardRotation() {
    static size_t next = 0;
    return next;
}
void resetCardRotation() {
    cardRotation() = 0;
}

const Promotion& nextCardPromotion() {
    return promotionAt(cardRotation()++, adSettings().promotions);
}

// The index may grow without limit, as it wraps round the list: index 5 with the two built-in
// promotions gives 5 % 2 = 1, the bike. An empty configured list is replaced first, which also
// keeps the modulo from dividing by zero. The result refers into the chosen list, so it must not
// outlive it.
const Promotion& promotionAt(size_t index, const std::vector<Promotion>& configured) {
    const std::vector<Promotion>& list = configured.empty() ? builtInPromotions() : configured;
    return list[index % list.size()];
}

// ---- banner --------------------------------------------------------------------------------

PeltoBanner::PeltoBanner(PeltoNetwork& network, std::string unit, BannerSize size, AdPosition position)
    : network_(&network),
      unit_(std::move(unit)),
      promotion_(network.nextBannerPromotion()),
      size_(size),
      position_(position) {}

// Unlike the interstitial's load, this leaves loaded_ alone, so a banner already on screen stays
// there until the new load completes. Calling it again restarts the countdown.
void PeltoBanner::load() {
    if (destroyed_) return;
    pending_ = startLoad(adSettings().pelto.banner);
}

// Only records the wish: before a load has filled, the view stays hidden. Since shown_ starts out
// true, a banner that was never hidden appears by itself once loaded.
void PeltoBanner::show() {
    shown_ = true;
    refresh();
}

void PeltoBanner::hide() {
    shown_ = false;
    refresh();
}

void PeltoBanner::setPosition(AdPosition position) {
    position_ = position;
    refresh();
}

// Stopping the pending load matters as much as removing the view: the network goes on ticking this
// banner while the caller holds it, and a completing load would set loaded_ again.
void PeltoBanner::destroy() {
    destroyed_ = true;
    loaded_ = false;
    pending_.active = false;
    Engine* engine = Engine::currentOrNull();
    if (GameObject* view = view_.get(); view && engine) engine->destroy(*view);
}

void PeltoBanner::tap() {
    if (destroyed_ || !isVisible() || network_->card().isOpen()) return;
    fire(events.opening);
    // The card's callbacks may outlive a banner that is let go meanwhile.
    std::weak_ptr<PeltoBanner> self = self_;
    PromoCard::Callbacks cb;
    cb.leftApplication = [self] {
        if (auto b = self.lock()) fire(b->events.leftApplication);
    };
    cb.closed = [self](bool) {
        if (auto b = self.lock()) fire(b->events.closed);
    };
    network_->card().open(promotion_, adSettings().pelto.banner, false, std::move(cb));
}

void PeltoBanner::tick(float dt) {
    if (!due(pending_, dt)) return;
    loaded_ = pending_.fills;
    // The view is updated before the event, so a handler already finds the banner in its new
    // state. A load that fails takes a visible banner off the screen.
    refresh();
    fire(loaded_ ? events.loaded : events.failedToLoad);
}

void PeltoBanner::refresh() {
    if (GameObject* view = view_.get()) {
        placeBannerView(*view, size_, position_);
        view->setActive(isVisible());
    }
}

// ---- interstitial --------------------------------------------------------------------------

void PeltoInterstitial::load() {
    if (destroyed_) return;
    loaded_ = false;
    pending_ = startLoad(adSettings().pelto.interstitial);
}

void PeltoInterstitial::show() {
    // An open card leaves loaded_ set, so the same load can still be shown after that card closes.
    if (destroyed_ || !loaded_ || network_->card().isOpen()) return;
    const AdUnitSettings& unit = adSettings().pelto.interstitial;
    loaded_ = false;  // one show per load
    if (unit.viewer == ViewerAction::ShowError) return;
    fire(events.opening);
    // The callbacks keep this interstitial alive: the closed handler may replace it.
    auto self = shared_from_this();
    // The card drops its callbacks when it closes, which also ends their hold on this
    // interstitial.
    PromoCard::Callbacks cb;
    cb.leftApplication = [self] { fire(self->events.leftApplication); };
    cb.closed = [self](bool) { fire(self->events.closed); };
    network_->card().open(nextCardPromotion(), unit, false, std::move(cb));
}

void PeltoInterstitial::destroy() {
    destroyed_ = true;
    loaded_ = false;
    pending_.active = false;
}

void PeltoInterstitial::tick(float dt) {
    if (!due(pending_, dt)) return;
    loaded_ = pending_.fills;
    fire(loaded_ ? events.loaded : events.failedToLoad);
}

// ---- rewarded video ------------------------------------------------------------------------

void PeltoRewardedVideo::load(const std::string& unit) {
    unit_ = unit;
    loaded_ = false;
    pending_ = startLoad(adSettings().pelto.rewarded);
}

void PeltoRewardedVideo::show() {
    if (!loaded_ || network_->card().isOpen()) return;
    const AdUnitSettings& unit = adSettings().pelto.rewarded;
    // The load is used up even when the simulated viewer gets an error. In that case closed
    // arrives without opening or started, so a caller waiting for the end still gets it.
    loaded_ = false;
    if (unit.viewer == ViewerAction::ShowError) {
        fire(events.closed);
        return;
    }
    fire(events.opening);
    if (started) started();
    PromoCard::Callbacks cb;
    // A plain this is enough here, because the network owns both this object and the card, and the
    // card's destructor runs no callbacks. done comes only when the countdown runs out, so leaving
    // earlier gives closed without a reward.
    cb.done = [this] {
        if (rewarded) rewarded("coins", 1.0);
    };
    cb.leftApplication = [this] { fire(events.leftApplication); };
    cb.closed = [this](bool) { fire(events.closed); };
    network_->card().open(nextCardPromotion(), unit, true, std::move(cb));
}

void PeltoRewardedVideo::tick(float dt) {
    if (!due(pending_, dt)) return;
    loaded_ = pending_.fills;
    fire(loaded_ ? events.loaded : events.failedToLoad);
}

// ---- network -------------------------------------------------------------------------------

PeltoNetwork::PeltoNetwork(GameObject& host)
    : host_(host.refAs<GameObject>()),
      card_(host, kPeltoCardName, "SPONSORED  ·  RIDGEFLIP"),
      rewarded_(new PeltoRewardedVideo(*this)) {}

PeltoNetwork::~PeltoNetwork() = default;

void PeltoNetwork::initialize(const std::string& appId) {
    appId_ = appId;
    initialized_ = true;
}

GameObject& PeltoNetwork::host() const {
    GameObject* host = host_.get();
    if (!host) throw std::runtime_error("the ad network's host object is gone");
    return *host;
}

// Called from the banner's constructor, which keeps a copy: each new banner advances the rotation
// by one, and a banner then keeps its promotion through all its reloads.
const Promotion& PeltoNetwork::nextBannerPromotion() {
    return promotionAt(bannerPromotion_++, adSettings().promotions);
}

std::shared_ptr<PeltoBanner> PeltoNetwork::createBanner(const std::string& unit, BannerSize size,
                                                        AdPosition position) {
    // The constructor is private, so make_shared could not reach it; friendship lets this function
    // use new.
    std::shared_ptr<PeltoBanner> banner(new PeltoBanner(*this, unit, size, position));
    std::weak_ptr<PeltoBanner> weak = banner;
    // self_ has to be set here, since no shared_ptr exists yet while the constructor runs. The
    // view's button gets the weak pointer too, so that the scene object doesn't keep the banner
    // alive.
    banner->self_ = weak;
    banner->view_ = buildBannerView(host(), size, banner->promotion_, [weak] {
                        if (auto b = weak.lock()) b->tap();
                    }).refAs<GameObject>();
    // Nothing is loaded yet, so this moves the view to its position and leaves it hidden.
    banner->refresh();
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<PeltoInterstitial> PeltoNetwork::createInterstitial(const std::string& unit) {
    std::shared_ptr<PeltoInterstitial> ad(new PeltoInterstitial(*this, unit));
    interstitials_.push_back(ad);
    return ad;
}

void PeltoNetwork::tick(float dt) {
    // The card goes first, so an ad that is loaded or created in its closed handler already counts
    // this frame's dt. An ad dropped by a handler during the loops below is skipped, because
    // lock() then returns null.
    card_.tick(dt);
    std::erase_if(banners_, [](const auto& w) { return w.expired(); });
    std::erase_if(interstitials_, [](const auto& w) { return w.expired(); });
    // Copies: an event handler may create or drop ads.
    auto banners = banners_;
    for (auto& w : banners)
        if (auto b = w.lock()) b->tick(dt);
    auto interstitials = interstitials_;
    for (auto& w : interstitials)
        if (auto i = w.lock()) i->tick(dt);
    rewarded_->tick(dt);
}

}  // namespace rf::ads

RF_REGISTER_STATICS_RESET(AdCardRotation, &rf::ads::resetCardRotation)
