#pragma once
// The full-screen card a network shows for an interstitial or a rewarded video: one of our own
// promotions (a course or a bike) with a countdown, a "PLAY NOW" button and a close button.
// The card counts in real time, so it runs on while the game is paused.
//
//   <host>/<name>              canvas above the game's canvases
//     Backdrop                 covers the screen and takes every pointer
//     Card/Picture, Title, Line, Countdown, <name>PlayNow, <name>Close (unique button names)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/networks/AdSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace rf {
class Label;
class UiImage;
}  // namespace rf

namespace rf::ads {

// The names of the two networks' cards, and of the buttons on them and on the banners (input
// scripts press them).
inline constexpr const char* kPeltoCardName = "PeltoCard";
inline constexpr const char* kVexaCardName = "VexaCard";
std::vector<std::string> cardButtonNames();

class PromoCard {
  public:
    struct Callbacks {
        std::function<void()> done;                 // the countdown ran out
        std::function<void(bool finished)> closed;  // the card went away (finished: after the end)
        std::function<void()> leftApplication;      // the viewer took the offer
    };

    // Builds the card, hidden, under `host`. `badge` names the network on the card.
    PromoCard(GameObject& host, const std::string& name, const std::string& badge);
    ~PromoCard();
    PromoCard(const PromoCard&) = delete;
    PromoCard& operator=(const PromoCard&) = delete;

    void open(const Promotion& promotion, const AdUnitSettings& unit, bool rewarded, Callbacks callbacks);
    bool isOpen() const { return open_; }
    bool isFinished() const { return finished_; }
    bool isRewarded() const { return rewarded_; }
    // Real seconds since the last frame.
    void tick(float dt);

    // What the card's buttons do (also the simulated viewer).
    void closeByViewer();
    void takeOffer();

    GameObject* root() const { return root_.get(); }

  private:
    void refreshCountdown();
    void finish(bool leftApplication);

    Ref<GameObject> root_;
    Ref<GameObject> closeButton_;
    Label* title_ = nullptr;
    Label* line_ = nullptr;
    Label* countdown_ = nullptr;
    Label* closeCaption_ = nullptr;
    UiImage* picture_ = nullptr;
    AdUnitSettings unit_;
    Callbacks callbacks_;
    bool rewarded_ = false;
    bool open_ = false;
    bool finished_ = false;
    float elapsed_ = 0.0f;
    float sinceDone_ = 0.0f;
};

}  // namespace rf::ads
