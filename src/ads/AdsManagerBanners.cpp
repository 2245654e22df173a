// _ads_manager: the small banner, the large banner and the large banner's placeholder frame.
// Banners are made on first show and afterwards only moved, shown and hidden.
#include "ads/AdSceneSides.h"
#include "ads/AdsManager.h"
#include "platform/core/Engine.h"

namespace rf {

void _ads_manager::_show_pelto_Banner(ads::AdPosition position) {
    guarded(this, "small banner", [&] {
        // A view that already exists is moved and shown again without another load. The flag goes
        // up with it because hideBanner() does nothing while smallBanner is false.
        if (bannerView) {
            bannerView->setPosition(position);
            bannerView->show();
            smallBanner = true;
            return;
        }
        // The first banner goes to the top whatever was asked; later calls move it.
        bannerView = pelto_->createBanner(_pelto_Banner, ads::BannerSize::Standard, ads::AdPosition::Top);
        smallBanner = true;
        bannerView->load();
    });
}

void _ads_manager::_show_pelto_Banner_according_deviceSize(ads::AdPosition position) {
    guarded(this, "large banner", [&] {
        if (relativeBannerView) {
            relativeBannerView->setPosition(position);
            relativeBannerView->show();
            bigBanner = true;
            // No load is started on this path, so the frame is turned on directly instead of
            // waiting for the loaded event.
            placeholder(true);
            return;
        }
        bigBanner = true;
        relativeBannerView =
            pelto_->createBanner(_pelto_Banner, ads::BannerSize::MediumRectangle, ads::AdPosition::TopRight);
        // The order matters: the handlers are attached to relativeBannerView, so it must be
        // assigned first, and they must be in place before load() so that its result reaches the
        // placeholder.
        subscribeLargeBanner();
        relativeBannerView->load();
    });
}

// A switched-off placement also hides a small banner left over from an earlier placement, rather
// than just skipping the show.
void _ads_manager::_show_pelto_Banner(ads::AdPosition position, ads::AdPlacement where) {
    if (placementOn(where))
        _show_pelto_Banner(position);
    else
        hideBanner();
}

void _ads_manager::_show_pelto_Banner_according_deviceSize(ads::AdPosition position, ads::AdPlacement where) {
    if (placementOn(where))
        _show_pelto_Banner_according_deviceSize(position);
    else
        hideBannerRelatedToSize();
}

void _ads_manager::hideBanner() {
    // The flag makes repeated calls cheap: the second one returns here. The view itself is kept,
    // so the next show reuses it.
    if (!smallBanner) return;
    smallBanner = false;
    guarded(this, "hide the small banner", [&] {
        if (bannerView) bannerView->hide();
    });
}

void _ads_manager::hideBannerRelatedToSize() {
    if (!bigBanner) return;
    bigBanner = false;
    guarded(this, "hide the large banner", [&] {
        if (relativeBannerView) relativeBannerView->hide();
    });
}

void _ads_manager::DessssBanner() {
    // Tests the view and not the flag, so unlike hideBanner() it sends the hide even when
    // smallBanner is already false.
    if (!bannerView) return;
    smallBanner = false;
    guarded(this, "hide the small banner", [&] { bannerView->hide(); });
}

void _ads_manager::DesssssRelatedToSize() {
    if (!relativeBannerView) return;
    bigBanner = false;
    guarded(this, "hide the large banner", [&] { relativeBannerView->hide(); });
}

void _ads_manager::subscribeLargeBanner() {
    ads::AdEvents& e = relativeBannerView->events;
    e.loaded = e.opening = [this] { placeholder(true); };
    e.failedToLoad = e.closed = e.leftApplication = [this] { placeholder(false); };
}

// The frame behind the large banner, in the scene now loaded.
void _ads_manager::placeholder(bool on) {
    // Before the first large banner has been made there is nothing to frame, so the scene is left
    // untouched.
    if (!relativeBannerView) return;
    guarded(this, "banner placeholder", [&] {
        if (isMenuScene()) {
            if (ads::MenuVideoSide* menu = ads::menuSide()) menu->bannerPlaceholder(on);
        } else if (ads::LevelVideoSide* level = ads::levelSide()) {
            level->bannerPlaceholder(on);
        }
    });
}

}  // namespace rf
