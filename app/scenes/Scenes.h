#pragma once

namespace engine {
class Scene;
}

// Scene builders, one file a scene. Each makes its scene's objects with GameObject::Create.

// The launcher splash: the first scene of the build. It waits for the services' start-up chain (or
// goes on offline) and then leads into the boot loading screen.
void BuildLauncherScene(engine::Scene& scene);
// The boot loading screen, scene 1.
void BuildLoadingScene(engine::Scene& scene);
// The home screen; every other screen comes back to it.
void BuildHomeScene(engine::Scene& scene);
// Level selection, loaded beside home.
void BuildLevelSelectionScene(engine::Scene& scene);

// Registers the scenes of the build in their build order with the current App.
void RegisterScenes();

// The sorting layers of the game, bottom first.
void DefineSortingLayers();
