// _ads_manager: creation, the start-up sequence and the launch counter.
#include "ads/AdsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "state/Levels.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {

int _ads_manager::crossNumber = 0;
Ref<_ads_manager> _ads_manager::_instance;

// Puts both statics back to their starting values, so a later Instance() searches the loaded
// scenes again.
void _ads_manager::resetStatics() {
    crossNumber = 0;
    _instance = {};
}

// Returns the remembered manager, or searches the engine's objects for one and adopts it. Null
// means there is no engine or no manager was found.
_ads_manager* _ads_manager::Instance() {
    if (_ads_manager* m = _instance.get()) return m;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    _ads_manager* found = engine->findObjectOfType<_ads_manager>();
    if (found) {
        _instance = found->refAs<_ads_manager>();
        engine->dontDestroyOnLoad(found->gameObject());
        // A manager found here may not have run Awake yet, so its networks are made now. The two
        // are created together, so testing one covers both.
        if (!found->pelto_) {
            found->pelto_ = std::make_unique<ads::PeltoNetwork>(found->gameObject());
            found->vexa_ = std::make_unique<ads::VexaNetwork>(found->gameObject());
        }
    }
    return found;
}

// The first manager becomes the instance and outlives scene changes. A later one, from loading the
// start-up scene again, only re-arms the survivor and destroys itself. The comparison with this
// matters because Instance() may already have adopted this object.
void _ads_manager::Awake() {
    isInterstialAdAvailable = false;
    // The engine's log stays on: it is where broken content and damaged saves are reported.
    if (_ads_manager* survivor = _instance.get(); survivor && survivor != this) {
        // Schedules the survivor's ShowInfoPanel again; its own Start does not run a second time,
        // so otherwise nothing here would move the reloaded start-up scene on.
        guarded(this, "re-arm the ad manager", [&] { survivor->init(); });
        Engine::current().destroy(gameObject());
        return;
    }
    _instance = refAs<_ads_manager>();
    Engine::current().dontDestroyOnLoad(gameObject());
    // Networks already made by Instance() are kept, since callers may hold pointers to them.
    if (!pelto_) {
        pelto_ = std::make_unique<ads::PeltoNetwork>(gameObject());
        vexa_ = std::make_unique<ads::VexaNetwork>(gameObject());
    }
}

void _ads_manager::Start() {
    if (_instance.get() != this) return;  // a duplicate on its way out
    Time::setTimeScale(1.0f);
    invoke("NewFunction", 0.5f);
}

// Each network starts under its own guard, so a failure in one stops neither the other nor init(),
// which must run for the start-up scene to be left. With the default loadingTime the delays add up
// to 0.5 + 0.3 = 0.8 seconds.
void _ads_manager::NewFunction() {
    crossNumber = levels::countLaunch();
    guarded(this, "primary ad network start", [&] {
        pelto_->initialize(_pelto_App_id);
        subscribeRewardedVideo();
        RequestInterstitial();
        RequestRewardBasedVideo();
    });
    guarded(this, "video ad network start", [&] {
        vexa_->addListener(this);
        vexa_->initialize(_vexa_id, false);
    });
    init();
}

// Reached from NewFunction on the first start and from a duplicate's Awake afterwards.
void _ads_manager::init() {
    invoke("ShowInfoPanel", loadingTime);
}

void _ads_manager::ShowInfoPanel() {
    guarded(this, "leave the start-up scene", [] { sceneflow::loadFollowingScene(); });
}

void _ads_manager::Update() {
    // A duplicate returns from Awake without networks, so this check also keeps the unchecked
    // pointers below from being null.
    if (_instance.get() != this) return;
    // The networks count in real time: a card runs on while the game is paused.
    const float dt = Time::unscaledDeltaTime();
    if (adOnScreen() && Input::current().backKeyDown()) {
        // Recorded before the cards close, because adOnScreen() turns false afterwards while other
        // scripts may still ask about the same press. The added 1 lets 0 mean that no press was
        // taken: a close in frame 120 stores 121, which matches in frame 120 and no longer in
        // frame 121.
        backKeyFrame_ = Time::frameCount() + 1;
        guarded(this, "close the ad by the back key", [&] {
            if (pelto_->card().isOpen()) pelto_->card().closeByViewer();
            if (vexa_->card().isOpen()) vexa_->card().closeByViewer();
        });
    }
    guarded(this, "primary ad network", [&] { pelto_->tick(dt); });
    guarded(this, "video ad network", [&] { vexa_->tick(dt); });
}

void _ads_manager::OnDestroy() {
    cancelInvoke("GetReward");
    cancelInvoke("NewFunction");
    cancelInvoke("ShowInfoPanel");
    // A duplicate is destroyed too, and must not clear the reference to the survivor.
    if (_instance.get() == this) {
        _instance = {};
        if (vexa_) vexa_->removeListener(this);
    }
}

bool _ads_manager::isMenuScene() const {
    return Engine::current().activeSceneIndex() == sceneflow::kMenuScene;
}

bool _ads_manager::adOnScreen() const {
    return (pelto_ && pelto_->card().isOpen()) || (vexa_ && vexa_->card().isOpen());
}

// Covers both update orders: a script running before Update still sees the open card, and one
// running after it finds the recorded frame.
bool _ads_manager::takesBackKey() const {
    return adOnScreen() || backKeyFrame_ == Time::frameCount() + 1;
}

// Reads _instance directly, so asking never searches for or adopts a manager. Without one, the
// press goes to the scene.
bool _ads_manager::backKeyForScene() {
    if (!Input::current().backKeyDown()) return false;
    _ads_manager* ads = _instance.get();
    return !(ads && ads->takesBackKey());
}

// The method names here are the same strings that invoke and cancelInvoke use above, so a rename
// has to change both places.
void _ads_manager::describe(TypeBuilder<_ads_manager>& t) {
    t.field("_pelto_App_id", &_ads_manager::_pelto_App_id)
        .field("_pelto_Banner", &_ads_manager::_pelto_Banner)
        .field("_pelto_Interstitial", &_ads_manager::_pelto_Interstitial)
        .field("_pelto_Rewarded", &_ads_manager::_pelto_Rewarded)
        .field("_vexa_id", &_ads_manager::_vexa_id)
        .field("pelto_interstital_pause", &_ads_manager::pelto_interstital_pause)
        .field("pelto_interstital_fail", &_ads_manager::pelto_interstital_fail)
        .field("_pelto_interstital_complete", &_ads_manager::_pelto_interstital_complete)
        .field("loadingTime", &_ads_manager::loadingTime)
        .field("myPlacementId", &_ads_manager::myPlacementId)
        .field("placementId", &_ads_manager::placementId)
        .field("levelSelectionAds", &_ads_manager::levelSelectionAds)
        .field("levelCompleteAds", &_ads_manager::levelCompleteAds)
        .field("levelFailAds", &_ads_manager::levelFailAds)
        .field("pauseAds", &_ads_manager::pauseAds)
        .field("quitAds", &_ads_manager::quitAds)
        .field("loadingAds", &_ads_manager::loadingAds)
        .field("rewardAds", &_ads_manager::rewardAds)
        .method("NewFunction", &_ads_manager::NewFunction)
        .method("ShowInfoPanel", &_ads_manager::ShowInfoPanel)
        .method("GetReward", &_ads_manager::GetReward)
        .method("RewardedCheck", &_ads_manager::RewardedCheck)
        .method("_show_rewarded_vexa_pelto", &_ads_manager::_show_rewarded_vexa_pelto);
}

}  // namespace rf

RF_REGISTER_STATICS_RESET(_ads_manager, &rf::_ads_manager::resetStatics)
