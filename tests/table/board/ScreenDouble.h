#pragma once
// The board's host in the table's tests: the screen state and settings as plain fields, and the
// screen's calls recorded. It keeps the host's rules: a lock or unlock while the board's
// auto-complete runs changes nothing, and ResetUI unlocks through SetButtonInteract.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "table/host/BoardHost.h"
#include "table/board/SolitaireGameplayController.h"

namespace board_test {

class ScreenDouble : public BoardHost {
public:
    void SetButtonInteract(bool b) override {
        if (board && board->AutoplayRunning) return;
        hasAnim = !b;
    }
    void ResetUI(bool b) override {
        SetButtonInteract(b);
        ++resets;
    }
    void UpdateScore(long score) override { scores.push_back(score); }

    int32_t OverlapPlayingCount() const override { return overlap; }
    bool isHasAnim() const override { return hasAnim; }
    SolitaireGameplayController* SolitairePrefab() const override { return prefab.Get(); }
    engine::GameObject* StopEffectWinButtonObject() const override { return skip.Get(); }
    engine::GameObject* CanvasUI() const override { return canvas.Get(); }

    bool IsRightHand() const override { return rightHand; }
    bool SettingsIsRightHand() const override { return rightHand; }
    bool Is1Card() const override { return oneCard; }
    bool MusicIsOn() const override { return music; }

    int32_t InUseCardFace() const override { return cardFace; }
    int32_t InUseCardback() const override { return cardBack; }
    int32_t InUseBackground() const override { return background; }

    engine::Ref<SolitaireGameplayController> board;  // the board on screen
    engine::Ref<SolitaireGameplayController> prefab;
    engine::Ref<engine::GameObject> skip;
    engine::Ref<engine::GameObject> canvas;
    bool hasAnim = false;
    int32_t overlap = 0;
    bool rightHand = true;
    bool oneCard = true;
    bool music = true;
    int32_t cardFace = 0, cardBack = 0, background = 0;
    int resets = 0;
    std::vector<long> scores;
};

}  // namespace board_test
