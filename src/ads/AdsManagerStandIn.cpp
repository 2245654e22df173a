/*
 * Moves on to the following scene after a delay, and keeps a list of banner calls as text. The two
 * parts are independent: one is a component driven by a named timer, the other a static list that
 * lasts until it is cleared.
 */
#include "ads/AdsManagerStandIn.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {

void AdStartupStandIn::Start() {
    invoke("LoadNextScene", loadingTime);
}

void AdStartupStandIn::OnDestroy() {
    // Drops a load still pending, so the timer cannot change the scene on behalf of a destroyed
    // component.
    cancelInvoke("LoadNextScene");
}

void AdStartupStandIn::LoadNextScene() {
    sceneflow::loadFollowingScene();
}

void AdStartupStandIn::describe(TypeBuilder<AdStartupStandIn>& t) {
    t.field("loadingTime", &AdStartupStandIn::loadingTime)
        .method("LoadNextScene", &AdStartupStandIn::LoadNextScene);
}

std::vector<std::string> AdsManagerStandIn::calls_;

void AdsManagerStandIn::record(const std::string& name) {
    calls_.push_back(name);
}

void AdsManagerStandIn::record(const std::string& name, BannerPosition position) {
    const char* where = position == BannerPosition::Top       ? "top"
                        : position == BannerPosition::TopLeft ? "topLeft"
                                                              : "topRight";
    calls_.push_back(name + ":" + where);
}

}  // namespace rf

RF_REGISTER_STATICS_RESET(AdsManagerStandIn, &rf::AdsManagerStandIn::clearCalls)
