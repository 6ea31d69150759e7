#pragma once

namespace engine {
class Scene;
}

// The gameplay screen, loaded beside the home screen: the board template, the top bar (mode,
// score, time, moves), the bottom bar (New, Hint, Undo, Settings, Back), the win skip, and the
// panels over the board (new game, in-game settings, how to play, auto-complete offer, lose,
// win, leave prompt).
void BuildGameplayScene(engine::Scene& scene);
