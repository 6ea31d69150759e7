#include "app/scenes/Scenes.h"

#include "app/scenes/PlayScene.h"
#include "app/scenes/ServicesHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SortingLayers.h"

void RegisterScenes() {
    engine::SceneManager::Register({"Play", 0, &BuildPlayScene});
    InstallServicesRoot();
}

void DefineSortingLayers() { engine::SortingLayers::Define({"Background", "Default", "Cards", "Effects", "UI"}); }
