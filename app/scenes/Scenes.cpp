#include "app/scenes/Scenes.h"

#include "app/scenes/PlayScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SortingLayers.h"

void RegisterScenes() { engine::SceneManager::Register({"Play", 0, &BuildPlayScene}); }

void DefineSortingLayers() { engine::SortingLayers::Define({"Background", "Default", "Cards", "Effects", "UI"}); }
