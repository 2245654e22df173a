#pragma once
// The on-screen rectangle of a banner: a promotion strip (320x50 canvas units) or a medium
// rectangle (300x250) with its picture, drawn above the game's canvases. The rectangle is a
// button: a tap opens the banner's promotion.
//
//   <host>/PeltoBanner/PeltoBannerAd, <host>/PeltoLargeBanner/PeltoLargeBannerAd
#include <functional>

#include "ads/networks/AdSettings.h"
#include "platform/core/GameObject.h"

namespace rf::ads {

enum class AdPosition;
enum class BannerSize;

// The names of the banners' tappable rectangles (input scripts press them).
inline constexpr const char* kBannerButtonName = "PeltoBannerAd";
inline constexpr const char* kLargeBannerButtonName = "PeltoLargeBannerAd";

// Builds a hidden banner view under `host`; `onTap` runs when the player taps the banner.
GameObject& buildBannerView(GameObject& host, BannerSize size, const Promotion& promotion,
                            std::function<void()> onTap);
// Moves the view's rectangle to a screen position.
void placeBannerView(GameObject& view, BannerSize size, AdPosition position);

}  // namespace rf::ads
