#pragma once
// The on-screen rectangle of a banner: a promotion strip (320x50 canvas units) or a medium
// rectangle (300x250) with its picture, drawn above the game's canvases.
#include "ads/networks/AdSettings.h"
#include "platform/core/GameObject.h"

namespace rf::ads {

enum class AdPosition;
enum class BannerSize;

// Builds a hidden banner view under `host`.
GameObject& buildBannerView(GameObject& host, BannerSize size, const Promotion& promotion);
// Moves the view's rectangle to a screen position.
void placeBannerView(GameObject& view, BannerSize size, AdPosition position);

}  // namespace rf::ads
