#pragma once

namespace engine {
class Scene;
}

// Scene builders, one file a scene. Each makes its scene's objects with GameObject::Create.

// The table until the board lands: the felt and a caption.
void BuildTableScene(engine::Scene& scene);

// Registers the scenes of the build in their build order with the current App.
void RegisterScenes();

// The sorting layers of the game, bottom first.
void DefineSortingLayers();
