#include "app/scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SortingLayers.h"

void RegisterScenes() { engine::SceneManager::Register({"Table", 0, &BuildTableScene}); }

void DefineSortingLayers() { engine::SortingLayers::Define({"Background", "Default", "Cards", "Effects", "UI"}); }
