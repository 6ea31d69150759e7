#pragma once
// The template of the gold mark's timer star (SolitaireGameplayCardController::StarMark): a world
// canvas riding on its card, the star over a dark copy of itself, its gold wiping away clockwise as
// the mark runs out.
// Nothing in the game uses it yet: the game's board template carries no star mark.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "table/board/BoardTemplate.h"

// Builds the template (inactive) under `parent`, drawn with `sprites.star`.
engine::GameObject* BuildStarMark(engine::Transform* parent, const BoardSprites& sprites);
