// The first scene as a player sees it after the deal: drawn with the software renderer and
// saved as board_dealt.png beside the test for a look.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "app/scenes/BoardTemplate.h"
#include "app/scenes/PlayScene.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderers.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/store/TempDir.h"

namespace {

using L = scenes::BoardLayout;

TEST(BoardScreenshot, ADealtBoardShowsTwentyEightTableauCardsAndTheStock) {
    engine::Log::SetEcho(false);
    engine::Prefs prefs;
    prefs.SetInt("MUSIC_STATUS_KEY", 0);
    engine::Prefs::SetCurrent(&prefs);
    engine::Screen::SetSize(540, 960);
    // The scene's player profile writes its file here, not in the real data folder.
    testsupport::TempDir dataDir;
    const std::filesystem::path previousDataDir = engine::Files::DataDir();
    engine::Files::SetDataDir(dataDir.path());
    {
        engine::App app;
        auto renderer = std::make_unique<engine::SoftwareRenderer>();
        engine::SoftwareRenderer* software = renderer.get();
        app.SetRenderer(std::move(renderer));
        engine::ui::InstallUi();
        engine::SceneManager::Clear();
        engine::SceneManager::Register({"Play", 0, &BuildPlayScene});
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        for (int i = 0; i < 20; ++i) app.Step(0.1f); // the deal lands in under two seconds

        int tableau = 0, tableauFaces = 0, stock = 0;
        for (const engine::DrawItem& item : software->drawList().items) {
            bool face = item.objectName == "Face", back = item.objectName == "Back";
            if (!face && !back) continue;
            EXPECT_TRUE(item.sprite) << "every card has its sprite";
            if (item.position.y <= L::kTableauY + 0.5f) {
                ++tableau;
                tableauFaces += face;
            } else if (std::abs(item.position.x - L::ColumnX(6)) < 0.5f && std::abs(item.position.y - L::kTopRowY) < 0.5f) {
                ++stock;
            }
        }
        EXPECT_EQ(tableau, 28);
        EXPECT_EQ(tableauFaces, 7);
        EXPECT_EQ(stock, 24);
        EXPECT_TRUE(engine::SavePng(software->frame(), "board_dealt.png"));
        engine::SceneManager::Clear();
    }
    engine::Prefs::SetCurrent(nullptr);
    engine::Files::SetDataDir(previousDataDir);
    engine::Log::SetEcho(true);
}

} // namespace
