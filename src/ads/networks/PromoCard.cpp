/*
 * Runs the full-screen promotion card through one cycle at a time. The constructor builds the
 * whole object tree once and hides it; open() fills in the texts, resets the timers and shows it.
 * From then on tick() advances the countdown, reports done at its end and plays the simulated
 * viewer's part in closing. Button presses and simulated closes all end in finish(), which hides
 * the card and reports the outcome. The card can then be opened again with new callbacks.
 */
#include "ads/networks/PromoCard.h"

#include <cmath>

#include "ads/networks/BannerView.h"
#include "ads/networks/PromoArt.h"
#include "ads/networks/UiBuild.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"

namespace rf::ads {

namespace {
// This is also above the banners' 850, so an open card covers a visible banner.
constexpr int kCardSortOrder = 900;  // above every canvas of the game's scenes
const Color kCaption = ui::hex(0xFFFFFF);
const Color kGold = ui::hex(0xFFD23C);
}  // namespace

// Builds names such as "PeltoCardClose" and "VexaCardPlayNow", two for each card, then adds the
// two banner names, six in all. The suffixes must match those the constructor appends to the
// card's name.
std::vector<std::string> cardButtonNames() {
    std::vector<std::string> names;
    for (const char* card : {kPeltoCardName, kVexaCardName})
        for (const char* button : {"Close", "PlayNow"}) names.push_back(std::string(card) + button);
    names.push_back(kBannerButtonName);
    names.push_back(kLargeBannerButtonName);
    return names;
}

PromoCard::PromoCard(GameObject& host, const std::string& name, const std::string& badge) {
    ensurePromoArt();
    GameObject& root = ui::canvas(host, name, kCardSortOrder);
    root_ = root.refAs<GameObject>();

    // A video covers the whole screen.
    GameObject& backdrop = ui::rect(root, "Backdrop", "stretch", {0, 0}, {0, 0});
    ui::image(backdrop, ui::hex(0x0B1630)).gradient = ui::hex(0x03060F);

    GameObject& card = ui::rect(root, "Card", "center", {0, 0}, {920, 600});
    UiImage& panel = ui::image(card, ui::hex(0x1F3A78), "", 28.0f);
    panel.gradient = ui::hex(0x0F1E46);
    panel.outlineWidth = 4.0f;
    panel.outlineColor = ui::hex(0xFFD23C);
    panel.shadow = ui::hex(0x000000, 0.6f);

    GameObject& badgeObject = ui::rect(card, "Badge", "topLeft", {28, -22}, {300, 40});
    ui::label(badgeObject, badge, 22, ui::hex(0xA9C1FF), TextAlign::MiddleLeft, true);

    GameObject& pictureFrame = ui::rect(card, "Picture", "top", {0, -70}, {840, 290});
    UiImage& frame = ui::image(pictureFrame, ui::hex(0x000000, 0.35f), "", 18.0f);
    frame.raycastTarget = false;
    // With stretch anchors the size is relative to the parent, so -12 leaves the art at 828 by 278
    // inside the 840 by 290 frame, a border of 6 on each side.
    GameObject& pictureObject = ui::rect(pictureFrame, "Art", "stretch", {0, 0}, {-12, -12});
    picture_ = &ui::image(pictureObject, Color{}, "adCardCourse");
    picture_->raycastTarget = false;

    GameObject& title = ui::rect(card, "Title", "top", {0, -376}, {840, 60});
    // The label and image pointers kept from here on are owned by the scene and are valid only as
    // long as root_ is. The texts stay empty until open() sets them.
    title_ = &ui::label(title, "", 52, kGold, TextAlign::MiddleCenter, true);
    title_->shadowColor = ui::hex(0x000000, 0.7f);
    GameObject& line = ui::rect(card, "Line", "top", {0, -438}, {840, 36});
    line_ = &ui::label(line, "", 28, kCaption);

    GameObject& countdown = ui::rect(card, "Countdown", "bottomLeft", {40, 40}, {380, 64});
    UiImage& pill = ui::image(countdown, ui::hex(0x000000, 0.45f), "pill");
    pill.raycastTarget = false;
    GameObject& countdownText = ui::rect(countdown, "Text", "stretch", {0, 0}, {0, 0});
    countdown_ = &ui::label(countdownText, "", 26, kCaption, TextAlign::MiddleCenter, true);

    GameObject& play = ui::rect(card, name + "PlayNow", "bottomRight", {-40, 36}, {300, 72});
    UiImage& playImage = ui::image(play, ui::hex(0x3CCB5A), "pill");
    playImage.gradient = ui::hex(0x1F8F3A);
    playImage.shadow = ui::hex(0x000000, 0.5f);
    // Both button handlers capture this, which is one reason why the card must not be copied and
    // why its destructor removes the buttons along with the root.
    ui::button(play).onClick.addListener([this] { takeOffer(); });
    GameObject& playText = ui::rect(play, "Text", "stretch", {0, 0}, {0, 0});
    Label& playLabel = ui::label(playText, "PLAY NOW", 32, kCaption, TextAlign::MiddleCenter, true);
    playLabel.shadowColor = ui::hex(0x000000, 0.5f);

    // The positive offsets push the close button 18 units out over the card's top right corner.
    GameObject& close = ui::rect(card, name + "Close", "topRight", {18, 18}, {76, 76});
    UiImage& closeImage = ui::image(close, ui::hex(0xE8423C), "circle");
    closeImage.outlineWidth = 4.0f;
    closeImage.outlineColor = ui::hex(0xFFFFFF);
    closeImage.shadow = ui::hex(0x000000, 0.5f);
    ui::button(close).onClick.addListener([this] { closeByViewer(); });
    GameObject& cross = ui::rect(close, "Icon", "center", {0, 0}, {40, 40});
    ui::image(cross, kCaption, "close").raycastTarget = false;
    closeButton_ = close.refAs<GameObject>();
    GameObject& closeCaption = ui::rect(card, "CloseHint", "topRight", {-70, -22}, {300, 40});
    closeCaption_ = &ui::label(closeCaption, "", 20, ui::hex(0xA9C1FF), TextAlign::MiddleRight);

    root.setActive(false);
}

// At shutdown the engine may be gone, or the root may already be on its way out with its host, so
// both are checked first. Callbacks still pending are dropped without being called.
PromoCard::~PromoCard() {
    Engine* engine = Engine::currentOrNull();
    if (GameObject* root = root_.get(); root && engine && !root->isMarkedForDestruction())
        engine->destroy(*root);
}

void PromoCard::open(const Promotion& promotion, const AdUnitSettings& unit, bool rewarded,
                     Callbacks callbacks) {
    GameObject* root = root_.get();
    if (!root) throw std::runtime_error("the promotion card is gone");
    // The settings are copied, so a running card keeps its timing if they change. All the state
    // set here has to be in place before refreshCountdown(), which reads it. Callers check
    // isOpen() first, because opening over a running card would replace its callbacks without
    // closed ever being called.
    unit_ = unit;
    callbacks_ = std::move(callbacks);
    rewarded_ = rewarded;
    open_ = true;
    finished_ = false;
    elapsed_ = 0.0f;
    sinceDone_ = 0.0f;
    picture_->setImageName(promotion.picture == "bike" ? "adCardBike" : "adCardCourse");
    title_->text = promotion.title;
    line_->text = promotion.line;
    refreshCountdown();
    root->setActive(true);
}

void PromoCard::tick(float dt) {
    if (!open_) return;
    elapsed_ += dt;
    if (!finished_) {
        // An early close counts only if it falls before the end. With a length of 15 and
        // closeAfterSeconds of 5 the card closes at 5 s, unfinished and without done; with 20 the
        // setting is ignored and the countdown runs out. The test comes before the end test, so a
        // long frame that passes both times still closes early.
        if (unit_.viewer == ViewerAction::CloseEarly && elapsed_ >= unit_.closeAfterSeconds &&
            unit_.closeAfterSeconds < unit_.lengthSeconds) {
            closeByViewer();
            return;
        }
        if (elapsed_ >= unit_.lengthSeconds) {
            // finished_ is set before done runs, so the handler sees isFinished() as true and the
            // text already shows the end.
            finished_ = true;
            refreshCountdown();
            if (callbacks_.done) callbacks_.done();
        } else {
            refreshCountdown();
        }
        // Returning here means sinceDone_ starts with the frame after the countdown ended.
        return;
    }
    sinceDone_ += dt;
    // A negative closeWhenDoneAfter leaves the finished card up until a button is pressed; zero
    // closes it on the next tick.
    if (unit_.closeWhenDoneAfter >= 0.0f && sinceDone_ >= unit_.closeWhenDoneAfter) closeByViewer();
}

void PromoCard::refreshCountdown() {
    // Rounding up shows 5 with 4.2 s left and keeps a 1 on display until the time is really over.
    // The lower bound of 0 covers a frame that overshoots the length.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, unit_.lengthSeconds - elapsed_)));
    if (finished_) {
        countdown_->text = rewarded_ ? "REWARD EARNED!" : "THANKS FOR WATCHING";
        closeCaption_->text = "";
    } else {
        countdown_->text = (rewarded_ ? "REWARD IN " : "AD ENDS IN ") + std::to_string(left);
        closeCaption_->text = rewarded_ ? "closing now: no reward" : "";
    }
}

// The open_ test ignores a second press or a simulated close after the card has gone, so closed is
// reported once for each open().
void PromoCard::closeByViewer() {
    if (open_) finish(false);
}

void PromoCard::takeOffer() {
    if (open_) finish(true);
}

void PromoCard::finish(bool leftApplication) {
    // The card is marked closed and its callbacks are moved out before any of them run, so a
    // handler for closed may open the card again without its new callbacks being overwritten.
    open_ = false;
    if (GameObject* root = root_.get()) root->setActive(false);
    Callbacks callbacks = std::move(callbacks_);
    // A moved-from std::function has no specified content, so the members are cleared explicitly.
    callbacks_ = {};
    if (leftApplication && callbacks.leftApplication) callbacks.leftApplication();
    // closed comes last, after leftApplication, and tells whether the countdown had ended.
    // Pressing PLAY NOW before that gives leftApplication, then closed(false), and done is never
    // called.
    if (callbacks.closed) callbacks.closed(finished_);
}

}  // namespace rf::ads
