/*
 * A one-shot timer that runs by method name from Start to Load.
 */
#include "state/SceneFlowLoadScene.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "state/SceneFlow.h"

namespace rf {

void loadScene::Start() {
    Time::setTimeScale(1.0f);
    invoke("Load", 0.5f);
}

void loadScene::OnDestroy() {
    // Drops a Load still pending if the object goes before the half second is over.
    cancelInvoke("Load");
}

void loadScene::Load() {
    Engine::current().loadScene(sceneflow::kStartupWaitScene);
}

void loadScene::describe(TypeBuilder<loadScene>& t) {
    t.method("Load", &loadScene::Load);
}

}  // namespace rf
