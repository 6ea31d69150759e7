#include "app/scenes/Scenes.h"

#include "app/scenes/PlayScene.h"
#include "app/scenes/ServicesHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SortingLayers.h"

void RegisterScenes() {
    // Build order: the loading screen first; it brings in the next three.
    engine::SceneManager::Register({"Loading", 0, &BuildLoadingScene});
    engine::SceneManager::Register({"Home", 1, &BuildHomeScene});
    engine::SceneManager::Register({"Level Selection 1", 2, &BuildLevelSelectionScene});
    engine::SceneManager::Register({"Gameplay", 3, [](engine::Scene&) {}});
    // The board's own table, loaded by name until the gameplay screen takes over.
    engine::SceneManager::Register({"Play", 4, &BuildPlayScene});
    InstallServicesRoot();
}

void DefineSortingLayers() { engine::SortingLayers::Define({"Background", "Default", "Cards", "Effects", "UI"}); }
