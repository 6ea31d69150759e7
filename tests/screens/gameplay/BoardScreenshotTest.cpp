// A classic deal on the gameplay screen as a player sees it: drawn with the software renderer and
// saved as board_dealt.png in the temporary folder for a look.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "table/board/BoardTemplate.h"
#include "app/scenes/GameplayScene.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderers.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "tests/engine/store/TempDir.h"
#include "tests/screens/ShotPath.h"
#include "toolkit/base/Locator.h"

namespace {

using L = BoardLayout;

// Counts cards from the renderer's draw list rather than from game data, so a card that is dealt
// but not drawn fails the test.
TEST(BoardScreenshot, ADealtBoardShowsTwentyEightTableauCardsAndTheStock) {
    engine::Log::SetEcho(false);
    engine::Prefs prefs;
    prefs.SetInt("MUSIC_STATUS_KEY", 0);
    engine::Prefs::SetCurrent(&prefs);
    engine::Screen::SetSize(540, 960);
    // The scene's player profile writes its file here, not in the real data folder.
    testsupport::TempDir dataDir;
    // The data folder is a process-wide setting, so the old one is remembered and put back at the
    // end.
    const std::filesystem::path previousDataDir = engine::Files::DataDir();
    engine::Files::SetDataDir(dataDir.path());
    {
        // The app lives in an inner block so that it is gone before the preference pointer and
        // data folder are put back; a profile saves when it is destroyed.
        engine::App app;
        auto renderer = std::make_unique<engine::SoftwareRenderer>();
        // Ownership moves to the app on the next line. This plain pointer stays usable only while
        // the app keeps the renderer.
        engine::SoftwareRenderer* software = renderer.get();
        app.SetRenderer(std::move(renderer));
        engine::ui::InstallUi();
        engine::SceneManager::Clear();
        engine::SortingLayers::Define({"Background", "Default", "Cards", "Effects", "UI"});
        GameplaySceneController::ResetStatics();
        engine::SceneManager::Register({"Gameplay", 0, &BuildGameplayScene});
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        // The controller is fetched below without a null check, so the scene must be loaded and
        // running first.
        app.Step(0.1f);
        GameplaySceneController::SetMode(GameMode::CLASSIC);
        CoreGame::Locator<GameplaySceneController>::Instance()->StartMiniGameplay();
        for (int i = 0; i < 30; ++i) app.Step(0.1f); // the deal lands in under three seconds

        int tableau = 0, tableauFaces = 0, stock = 0;
        for (const engine::DrawItem& item : software->drawList().items) {
            bool face = item.objectName == "Face", back = item.objectName == "Back";
            if ((!face && !back) || item.ui) continue; // the settings previews are UI
            EXPECT_TRUE(item.sprite) << "every card has its sprite";
            // Columns run downwards from kTableauY, so any card at or below that height, with half
            // a unit of tolerance, belongs to the tableau.
            if (item.position.y <= L::kTableauY + 0.5f) {
                ++tableau;
                tableauFaces += face;
            } else if (std::abs(item.position.x - L::ColumnX(6)) < 0.5f && std::abs(item.position.y - L::kTopRowY) < 0.5f) {
                ++stock;
            }
        }
        // Seven columns hold 1 + 2 + ... + 7 = 28 cards, one face up in each, and 52 - 28 = 24
        // remain for the stock. A card drawing both its sides would be counted twice.
        EXPECT_EQ(tableau, 28);
        EXPECT_EQ(tableauFaces, 7);
        EXPECT_EQ(stock, 24);
        EXPECT_TRUE(engine::SavePng(software->frame(), testshots::ShotPath("board_dealt.png")));
        // Scenes are emptied while the test's preferences and temporary folder are still in force.
        engine::SceneManager::Clear();
    }
    engine::Prefs::SetCurrent(nullptr);
    engine::Files::SetDataDir(previousDataDir);
    engine::Log::SetEcho(true);
}

} // namespace
