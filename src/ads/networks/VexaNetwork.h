#pragma once
// The secondary video network, in house: placements by name ("video", skippable, shown as an
// interstitial; "rewardedVideo"), is-ready and show, and a listener told when a placement is
// ready, starts, fails and finishes with its result. After each show a placement loads again.
// It serves our own promotions; nothing leaves the machine. Events are delivered from tick(),
// on the game's thread.
#include <map>
#include <string>
#include <vector>

#include "ads/networks/AdSettings.h"
#include "ads/networks/PeltoNetwork.h"
#include "ads/networks/PromoCard.h"

namespace rf::ads {

enum class ShowResult { Failed, Skipped, Finished };

class VexaListener {
  public:
    virtual ~VexaListener() = default;
    virtual void OnVexaReady(const std::string& placement) {}
    virtual void OnVexaDidError(const std::string& message) {}
    virtual void OnVexaDidStart(const std::string& placement) {}
    virtual void OnVexaDidFinish(const std::string& placement, ShowResult result) {}
};

class VexaNetwork {
  public:
    static constexpr const char* kVideo = "video";
    static constexpr const char* kRewardedVideo = "rewardedVideo";

    explicit VexaNetwork(GameObject& host);

    void addListener(VexaListener* listener);
    void removeListener(VexaListener* listener);
    // Starts loading both placements.
    void initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return initialized_; }
    bool isReady(const std::string& placement) const;
    void show(const std::string& placement);
    // The placement whose card is on screen, or "".
    const std::string& placementOnScreen() const { return onScreen_; }

    void tick(float dt);
    PromoCard& card() { return card_; }

  private:
    struct Placement {
        bool ready = false;
        PendingLoad pending;
        bool rewarded = false;
    };
    const AdUnitSettings& settingsOf(const std::string& placement) const;
    void load(const std::string& placement);
    template <class Fn>
    void tell(Fn fn);

    std::vector<VexaListener*> listeners_;
    std::map<std::string, Placement> placements_;
    std::string gameId_;
    std::string onScreen_;
    bool initialized_ = false;
    PromoCard card_;
};

}  // namespace rf::ads
