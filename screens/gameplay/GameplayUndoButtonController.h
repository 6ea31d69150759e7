#pragma once
// The undo button: one move taken back spends one undo; a refused undo spends nothing.

#include "screens/gameplay/GameplayCountButtonController.h"

class GameplayUndoButtonController
    : public engine::Cloneable<GameplayUndoButtonController, GameplayCountButtonController> {
public:
    void Awake() override;
    void UndoAction(const UserInfo& userInfo);

protected:
    int Count(const UserInfo& record) const override { return record.undo; }
    std::string NoneLeftText() const override;
    bool Use(const UserInfo& record) override;
    engine::Task<Solitaire::Scripts::User_Profile::StepResult> Spend() override { return userData.SpendUndo(); }
};
