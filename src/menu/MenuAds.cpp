// The menu's calls into the ad manager, and the menu's side of the ad manager's reward dispatch
// (coin counters, no-video notices).
#include "menu/MenuAds.h"

#include <functional>

#include "ads/AdSceneSides.h"
#include "ads/AdsManager.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "state/Statics.h"

namespace rf::menuads {
namespace {

// The function-local static is built on first use, so a call made during static initialisation
// finds a constructed list.
std::vector<std::string>& log() {
    static std::vector<std::string> calls;
    return calls;
}

// Any position other than Top and TopLeft is logged as "topRight".
const char* where(ads::AdPosition position) {
    return position == ads::AdPosition::Top       ? "top"
           : position == ads::AdPosition::TopLeft ? "topLeft"
                                                  : "topRight";
}

// The entry is logged before the guarded part, so it is there even when no ad manager exists or
// the call throws. fn runs before this returns, which keeps the by-reference captures of the
// callers valid.
void call(const std::string& entry, const std::function<void(_ads_manager&)>& fn) {
    log().push_back(entry);
    guarded(entry, [&] {
        if (_ads_manager* ads = _ads_manager::Instance()) fn(*ads);
    });
}

// Holds no menu pointer: every call looks up the running menu, so one static object can serve
// successive menus.
class MenuManagerVideoSide final : public ads::MenuVideoSide {
  public:
    void SetText() override { menu().SetText(); }
    // The notices belong to the free-coins panel; its code answers to the name.
    void NoVideoAvailable() override { menu().callMethod("NoVideoAvailable"); }
    void bannerPlaceholder(bool on) override {
        if (GameObject* frame = menu().bannerPlaceHolder.get()) frame->setActive(on);
    }

  private:
    static MenuManager& menu() {
        MenuManager* m = MenuManager::instance.get();
        // The source below already gives null without a menu; this throw covers a menu that has
        // gone since the caller took the pointer.
        if (!m) throw std::runtime_error("no menu in this scene");
        return *m;
    }
};

// The comma expression registers the source during static initialisation and leaves true as the
// constant's value. The lambda tests for a menu each time it is asked, so the answer follows the
// menu's lifetime.
[[maybe_unused]] const bool kMenuSideRegistered = (ads::setMenuSideSource([]() -> ads::MenuVideoSide* {
                                                       static MenuManagerVideoSide side;
                                                       return MenuManager::instance.get() ? &side : nullptr;
                                                   }),
                                                   true);

}  // namespace

void hideBanner() {
    call("hideBanner", [](_ads_manager& m) { m.hideBanner(); });
}
void hideBannerRelatedToSize() {
    call("hideBannerRelatedToSize", [](_ads_manager& m) { m.hideBannerRelatedToSize(); });
}
void DessssBanner() {
    call("DessssBanner", [](_ads_manager& m) { m.DessssBanner(); });
}
void DesssssRelatedToSize() {
    call("DesssssRelatedToSize", [](_ads_manager& m) { m.DesssssRelatedToSize(); });
}
void DesBannerRelatedToSize() {
    call("DesBannerRelatedToSize", [](_ads_manager& m) { m.DesBannerRelatedToSize(); });
}
void _show_pelto_Banner(ads::AdPosition position, ads::AdPlacement placement) {
    // Only the position goes into the log, for example "_show_pelto_Banner:top"; the placement
    // does not.
    call(std::string("_show_pelto_Banner:") + where(position),
         [&](_ads_manager& m) { m._show_pelto_Banner(position, placement); });
}
void _show_pelto_Banner_according_deviceSize(ads::AdPosition position, ads::AdPlacement placement) {
    call(std::string("_show_pelto_Banner_according_deviceSize:") + where(position),
         [&](_ads_manager& m) { m._show_pelto_Banner_according_deviceSize(position, placement); });
}
void _show_rewarded_vexa_pelto() {
    call("_show_rewarded_vexa_pelto", [](_ads_manager& m) { m._show_rewarded_vexa_pelto(); });
}

const std::vector<std::string>& calls() {
    return log();
}
void clearCalls() {
    log().clear();
}

}  // namespace rf::menuads

// Without this the log would carry entries over a reset of the statics.
RF_REGISTER_STATICS_RESET(MenuAds, &rf::menuads::clearCalls)
