#pragma once
// The game's start as the executable makes it, on the headless app of the moment: the UI, every
// scene, the loading screen first. For test programs linked with the whole game.

#include "app/scenes/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace testgame {

// False when the first scene would not load.
inline bool LoadGame() {
    engine::ui::InstallUi();
    RegisterScenes();
    return engine::SceneManager::LoadScene(0);
}

}  // namespace testgame
