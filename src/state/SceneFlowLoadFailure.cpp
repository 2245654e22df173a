/*
 * Polls the content library's list of load failures and turns new entries into one message and one
 * way out. The count of failures already handled is the only link between checks, so a failure is
 * acted on once.
 */
#include "state/SceneFlowLoadFailure.h"

#include "platform/content/ContentLibrary.h"
#include "state/SceneFlow.h"

namespace rf {

SceneLoadFailureGuard::SceneLoadFailureGuard(Engine& engine, const ContentLibrary& content, Notify notify)
    : engine_(engine), content_(content), notify_(std::move(notify)) {}

void SceneLoadFailureGuard::processInput() {
    const auto& failures = content_.loadFailures();
    if (failures.size() <= seen_ || gaveUp_) return;
    // Counts the whole list as seen, so several failures found in one check give a single message
    // with the newest error.
    seen_ = failures.size();
    const std::string& error = failures.back();
    if (engine_.activeSceneIndex() == sceneflow::kMenuScene) {
        gaveUp_ = true;
        notify_("The menu could not be loaded, so the game stops.\n\n" + error);
        engine_.requestQuit();
        return;
    }
    notify_("This part of the game could not be loaded and the menu opens instead.\n\n" + error);
    engine_.loadScene(sceneflow::kMenuScene);
}

}  // namespace rf
