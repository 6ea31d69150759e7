#pragma once
// Developer hook: buttons of a test scene push made-up results to the online statistics.
// Nothing in the game uses it yet.

#include "engine/core/GameObject.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ForTestUserData : public engine::Cloneable<ForTestUserData, engine::Component> {
public:
    // Logs the account's user id.
    void Awake() override;

    // One point on the classic or stage best-score board, or a loss; not awaited.
    void WinClassic();
    void WinStage();
    void Lose();

private:
    engine::Routine LogUser();
};
