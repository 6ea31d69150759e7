#pragma once
// Groups the pile views of one board and the point the deal starts from.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class SolitaireGameplayPlayHolderController;
class SolitaireGameplayResultHolderController;
class SolitaireGameplayReverseHolderController;

class SolitaireGameplayHolderController : public engine::Cloneable<SolitaireGameplayHolderController> {
public:
    engine::Ref<SolitaireGameplayPlayHolderController> PlayHolders;     // the seven columns
    engine::Ref<SolitaireGameplayResultHolderController> ResultHolders; // the four foundations
    engine::Ref<SolitaireGameplayReverseHolderController> ReverseHolder; // the stock and waste
    engine::Ref<engine::Transform> positionToDistbuteCard;               // where the deal starts
};
