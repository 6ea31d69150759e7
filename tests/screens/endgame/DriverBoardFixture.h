#pragma once
// The board fixture with the real gameplay screen driver as the board's host, for the screens
// that reach the board through the driver, and the navigation those screens are handed.

#include "engine/core/GameObject.h"
#include "screens/gameplay/GameplayBoardHost.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "screens/gameplay/GameplayScreenNavigation.h"
#include "tests/table/board/BoardFixture.h"

namespace endgame_test {

class DriverBoardFixture : public board_test::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        GameplaySceneController::isHasAnim = false;
        driver = engine::GameObject::Create("Gameplay")->AddComponent<GameplaySceneController>();
        driver->SolitairePrefab = templ;
        templ->Host = std::make_shared<GameplayBoardHost>(driver);
        navigation->gameplay = std::make_shared<GameplayScreenNavigation>(driver);
    }
    void OnBoardMade() override { driver->SolitaireGameplay = board; }

    GameplaySceneController* driver = nullptr;
    std::shared_ptr<ScreenNavigation> navigation = std::make_shared<ScreenNavigation>();
};

}  // namespace endgame_test
