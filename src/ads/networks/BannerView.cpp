/*
 * Builds the scene objects of a banner and positions them on the screen. buildBannerView makes a
 * canvas with one frame under it; the frame is both background and button, and picture, texts and
 * AD badge hang below it. The view is returned inactive and with a provisional position.
 * placeBannerView later finds the frame again as the canvas's first child and sets its anchor and
 * offset, so the two functions must agree on that structure and on the size passed to them.
 */
#include "ads/networks/BannerView.h"

#include "ads/networks/PeltoNetwork.h"
#include "ads/networks/PromoArt.h"
#include "ads/networks/UiBuild.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace rf::ads {

namespace {
constexpr int kBannerSortOrder = 850;  // above the game's canvases, below a full-screen card
constexpr float kMargin = 15.0f;

Vec2 sizeOf(BannerSize size) {
    return size == BannerSize::Standard ? Vec2(320, 50) : Vec2(300, 250);
}

void adBadge(GameObject& parent, const std::string& preset, Vec2 at) {
    GameObject& badge = ui::rect(parent, "AdBadge", preset, at, {34, 20});
    // The badge image opts out of pointer hits so that a tap on it still counts for the frame's
    // button.
    ui::image(badge, ui::hex(0xFFD23C), "", 4.0f).raycastTarget = false;
    GameObject& text = ui::rect(badge, "Text", "stretch", {0, 0}, {0, 0});
    ui::label(text, "AD", 14, ui::hex(0x1A1A1A), TextAlign::MiddleCenter, true);
}
}  // namespace

GameObject& buildBannerView(GameObject& host, BannerSize size, const Promotion& promotion,
                            std::function<void()> onTap) {
    ensurePromoArt();
    const bool standard = size == BannerSize::Standard;
    GameObject& canvas = ui::canvas(host, standard ? "PeltoBanner" : "PeltoLargeBanner", kBannerSortOrder);
    GameObject& frame = ui::rect(canvas, standard ? kBannerButtonName : kLargeBannerButtonName, "top",
                                 {0, -kMargin}, sizeOf(size));
    UiImage& back = ui::image(frame, ui::hex(0x1F3A78), "", 10.0f);
    back.gradient = ui::hex(0x0F1E46);
    back.outlineWidth = 2.0f;
    back.outlineColor = ui::hex(0xFFD23C);
    ui::button(frame).onClick.addListener(std::move(onTap));
    // Any picture key other than "bike" shows the course picture, so an unknown or empty key still
    // gives a valid image name.
    const std::string picture = promotion.picture == "bike" ? "adCardBike" : "adCardCourse";
    if (size == BannerSize::Standard) {
        GameObject& art = ui::rect(frame, "Art", "left", {5, 0}, {71, 40});
        ui::image(art, Color{}, picture, 6.0f).raycastTarget = false;
        // The strip is filled to the unit: art from 5 to 76, title from 84 to 280, and the 34 wide
        // badge from 280 to 314, leaving 6 of the 320. Widening the title would run it under the
        // badge.
        GameObject& title = ui::rect(frame, "Title", "left", {84, 0}, {196, 44});
        Label& l = ui::label(title, promotion.title, 15, ui::hex(0xFFFFFF), TextAlign::MiddleLeft, true);
        l.wrap = true;
        adBadge(frame, "right", {-6, 0});
    } else {
        GameObject& art = ui::rect(frame, "Art", "top", {0, -10}, {280, 158});
        ui::image(art, Color{}, picture, 8.0f).raycastTarget = false;
        GameObject& title = ui::rect(frame, "Title", "top", {0, -174}, {280, 30});
        ui::label(title, promotion.title, 18, ui::hex(0xFFD23C), TextAlign::MiddleCenter, true).wrap = true;
        GameObject& line = ui::rect(frame, "Line", "top", {0, -206}, {280, 36});
        ui::label(line, promotion.line, 14, ui::hex(0xFFFFFF), TextAlign::MiddleCenter).wrap = true;
        adBadge(frame, "topLeft", {8, -8});
    }
    canvas.setActive(false);
    return canvas;
}

void placeBannerView(GameObject& view, BannerSize size, AdPosition position) {
    // Child 0 is the frame because buildBannerView adds nothing else to the canvas. A sibling
    // placed before it would be moved in its stead.
    GameObject* frame = view.transform().childCount() > 0 ? &view.transform().child(0).gameObject() : nullptr;
    if (!frame) return;
    UiRect* r = frame->getComponent<UiRect>();
    if (!r) return;
    // The inset applies to the corner positions only: a standard strip sits 6 units from the side,
    // a medium rectangle 15 + 5 + 6 = 26.
    const float inset = size == BannerSize::Standard ? 0.0f : kMargin + 5.0f;
    switch (position) {
        case AdPosition::Top:
            r->setAnchorPreset("top");
            r->anchoredPosition = {0, size == BannerSize::Standard ? -6.0f : -kMargin};
            break;
        case AdPosition::TopLeft:
            r->setAnchorPreset("topLeft");
            r->anchoredPosition = {inset + 6.0f, -kMargin};
            break;
        case AdPosition::TopRight:
            r->setAnchorPreset("topRight");
            r->anchoredPosition = {-(inset + 6.0f), -kMargin};
            break;
    }
}

}  // namespace rf::ads
