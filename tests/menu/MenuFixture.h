/*
 * SetUp clears the statics, registers the component types, installs a scene builder that only
 * notes the index, and wires up the menu. No frame has run by then, so a test can still change
 * fields before its first run() starts the menu. Afterwards tests look at the panels, at the scene
 * indexes in built and at the recorded ad calls.
 */
#pragma once
// A menu made in code: MenuManager with its loading panel, level page, menu and exit panels and
// music, kept across loads, in an engine whose scenes are empty and which remembers what it built.
#include <gtest/gtest.h>

#include <vector>

#include "menu/MenuAds.h"
#include "menu/MenuManager.h"
#include "menu/MenuTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiTypes.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf::testing {

class MenuFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAllStatics();
        registerAudioTypes();
        registerUiTypes();
        registerMenuTypes();
        // Returning true without creating anything makes a load succeed with an empty scene.
        engine.setSceneBuilder(
            [this](Engine&, int index) {
                built.push_back(index);
                return true;
            },
            sceneflow::kSceneCount);
        engine.loadSceneNow(sceneflow::kMenuScene);
        // Forgets the load above, so built lists just the loads a test causes.
        built.clear();

        menuObject = engine.createObject("MenuManager");
        loading = panel("LoadingPanel", false);
        levelPage = panel("LevelSelection", true);
        mainPanel = panel("MenuPanel", true);
        exitDialog = panel("ExitPanel", false);
        music = &engine.createObject("Music")->addComponent<AudioSource>();
        menu = &menuObject->addComponent<MenuManager>();
        menu->LoadingPanel = loading->refAs<GameObject>();
        menu->levelSelectionPanel = levelPage->refAs<GameObject>();
        menu->menuPanel = mainPanel->refAs<GameObject>();
        menu->exitPanel = exitDialog->refAs<GameObject>();
        menu->mainmenumusic = music->refAs<AudioSource>();
        // Level loads in these tests must not take the menu with them.
        engine.dontDestroyOnLoad(*menuObject);
        // The music is a root object and needs its own call; the panels are children of the menu
        // object and stay with it.
        engine.dontDestroyOnLoad(music->gameObject());
    }
    void TearDown() override {
        Time::setTimeScale(1.0f);
        resetAllStatics();
    }

    std::shared_ptr<GameObject> panel(const std::string& name, bool active) {
        auto p = engine.createObject(name, &menuObject->transform());
        p->setActive(active);
        return p;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(0.02);
    }
    // Rounds to whole frames of 0.02 s: 0.44 s gives 22.
    void runSeconds(double s) { run(static_cast<int>(s / 0.02 + 0.5)); }
    // Matches the full recorded text, argument included, as in "_show_pelto_Banner:top".
    bool called(const std::string& call) const {
        for (auto& c : menuads::calls())
            if (c == call) return true;
        return false;
    }

    // Declared before the engine and so destroyed after it, which keeps the store there while the
    // engine's objects go.
    ScopedMemoryStore store;
    Engine engine;
    std::vector<int> built;
    std::shared_ptr<GameObject> menuObject, loading, levelPage, mainPanel, exitDialog;
    AudioSource* music = nullptr;
    MenuManager* menu = nullptr;
};

}  // namespace rf::testing
