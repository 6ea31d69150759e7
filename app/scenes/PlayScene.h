#pragma once
// The first scene until the gameplay screen arrives: a classic game on the board with a button
// row for new deal, undo, hint and reshuffle.

namespace engine {
class Scene;
}

void BuildPlayScene(engine::Scene& scene);
