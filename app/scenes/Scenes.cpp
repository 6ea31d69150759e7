/*
 * Fills the scene manager with the game's scenes, each as a name, a build index and a builder
 * function, and defines the sorting layers.
 */
#include "app/scenes/Scenes.h"

#include "app/scenes/BackKeys.h"
#include "app/scenes/GameResources.h"
#include "app/scenes/GameplayScene.h"
#include "app/scenes/SaveNoticeData.h"
#include "app/scenes/ServicesHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SortingLayers.h"

void RegisterScenes() {
    RegisterGameResources();
    // Build order: the launcher, then the boot loading screen, which brings in the next three.
    engine::SceneManager::Register({"Launcher", 0, &BuildLauncherScene});
    engine::SceneManager::Register({"Loading", 1, &BuildLoadingScene});
    engine::SceneManager::Register({"Home", 2, &BuildHomeScene});
    engine::SceneManager::Register({"Level Selection 1", 3, &BuildLevelSelectionScene});
    engine::SceneManager::Register({"Gameplay", 4, &BuildGameplayScene});
    // This hook and the save notice act from scene-loaded listeners, so they have to be installed
    // before the first scene loads to catch it.
    InstallServicesRoot();
    InstallSaveNotice();
    scenekit::InstallAdBackKey();
}

void DefineSortingLayers() { engine::SortingLayers::Define({"Background", "Default", "Cards", "Effects", "UI"}); }
