#pragma once
// Drives the first scene until the gameplay screen arrives: deals classic games (draw count from
// the settings) on boards cloned from the template, and serves the button row (new deal, undo,
// hint or auto-complete, reshuffle) and the score, clock and move labels.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class GameplaySceneController;

class PlayTableController : public engine::Cloneable<PlayTableController> {
public:
    engine::Ref<GameplaySceneController> screen;
    engine::Ref<engine::Transform> SolitaireView; // parent of the boards
    engine::Ref<engine::ui::Text> timeLabel;
    engine::Ref<engine::ui::Text> movesLabel;
    engine::Ref<engine::ui::Text> hintLabel;   // "Hint", or "Auto" once the game can finish itself
    engine::Ref<engine::ui::Text> messageLabel; // "You won!", "No moves left"

    void Start() override;
    void Update() override;

    void NewDeal();
    void Undo();
    void Hint();
    void Reshuffle();

private:
    void Refresh();
    void Message(const char* text);
    int lastSecond_ = -1;
};
