// A game in windows of other shapes: the window is filled with no bars, the bars keep to its top
// and bottom edges, the board keeps its size under the top bar, and the tallest phones get the
// tall-screen frame with the top bar below it. Each frame is saved for a look.

#include <string>

#include "engine/ui/GridLayout.h"
#include "screens/settings/GameSettingsManager.h"
#include "table/views/SolitaireGameplayHolderController.h"
#include "table/views/SolitaireGameplayReverseHolderController.h"
#include "tests/screens/gameplay/BootFixture.h"
#include "toolkit/layout/FitReso.h"

namespace boot_test {
namespace {

struct WindowShape {
    int width, height;
    bool tallFrame;  // 1080x2280-like: the frame shows and the top bar hangs below it
    bool tallRun;    // 0.5 or taller (but 18/37): the run is marked tall
};

class WindowShapes : public GameplayBoot, public ::testing::WithParamInterface<WindowShape> {
protected:
    void TearDown() override {
        FitReso::IS_SAMSUNG_S10 = false;
        GameplayBoot::TearDown();
        engine::Screen::SetSize(540, 960);
    }
    // A UI object's top and bottom edges in window pixels from the top.
    std::pair<float, float> PixelRows(const engine::GameObject& go) const {
        engine::Vector3 c[4];
        go.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
        const engine::Viewport vp = engine::Viewport::Current();
        return {vp.ViewToPixelY(c[1].y), vp.ViewToPixelY(c[0].y)};
    }
};

}  // namespace

TEST_P(WindowShapes, FillTheWindowAndKeepTheBoardUnderTheTopBar) {
    const WindowShape shape = GetParam();
    FitReso::IS_SAMSUNG_S10 = false;
    engine::Screen::SetSize(shape.width, shape.height);
    Boot();
    CloseCalendar();
    ASSERT_TRUE(Press("Classic"));
    Step(1.0f);
    ASSERT_TRUE(CloseTheAd());
    Step(2.0f);
    ASSERT_TRUE(Board());
    const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    Save(("window_" + name + ".png").c_str());

    const engine::Image frame = Frame();
    ASSERT_EQ(frame.width, shape.width);
    ASSERT_EQ(frame.height, shape.height);
    auto black = [&](int x, int y) {
        const uint8_t* p = frame.At(x, y);
        return p[0] < 8 && p[1] < 8 && p[2] < 8;
    };
    // The felt reaches every edge (the frame darkens the top strip of the tallest).
    const int w = shape.width, h = shape.height;
    EXPECT_FALSE(black(2, h / 2)) << "a bar on the left";
    EXPECT_FALSE(black(w - 3, h / 2)) << "a bar on the right";
    EXPECT_EQ(black(w / 2 + 100, 2), shape.tallFrame) << "the top strip";

    const engine::Viewport vp = engine::Viewport::Current();
    engine::GameObject* topBar = Find("Top Bar");
    engine::GameObject* bottomBar = Find("Bottom Bar");
    ASSERT_TRUE(topBar && bottomBar);
    const auto [barTop, barBottom] = PixelRows(*topBar);
    EXPECT_NEAR(barTop, shape.tallFrame ? 111.9f * vp.scale : 0.0f, 1.0f);
    EXPECT_NEAR(PixelRows(*bottomBar).second, h - engine::ads::AdOverlay::kBannerHeight * vp.scale, 1.0f);

    // The stock: under the top bar, close to it, at the board's own size.
    SolitaireGameplayController* board = Board();
    ASSERT_TRUE(board->Holder && board->Holder->ReverseHolder);
    const engine::Vector3 stock = engine::Camera::main()->WorldToScreenPoint(board->Holder->ReverseHolder->transform().position());
    const float stockTop = h - (stock.y + BoardLayout::kCardHeight / 2 * vp.scale);
    EXPECT_GT(stockTop, barBottom);
    EXPECT_LT(stockTop, barBottom + 120 * vp.scale);
    EXPECT_NEAR(stock.x, w / 2.0f + BoardLayout::ColumnX(6) * vp.scale, 1.0f);
    // The columns may reach down to the bottom bar.
    ASSERT_TRUE(Driver()->TableuClamp);
    const float floor = h - engine::Camera::main()->WorldToScreenPoint(Driver()->TableuClamp->position()).y;
    EXPECT_LT(floor, PixelRows(*bottomBar).first);
    EXPECT_GT(floor, PixelRows(*bottomBar).first - 40 * vp.scale);

    // The theme chooser: three columns on 9:16 screens, two on the others.
    GameSettingsManager* chooser = CoreGame::Locator<GameSettingsManager>::Instance();
    ASSERT_TRUE(chooser && chooser->content);
    chooser->SpawnChoice(2);
    Step(0.5f);
    Save(("chooser_" + name + ".png").c_str());
    auto* grid = chooser->content->gameObject().GetComponent<engine::ui::GridLayout>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->constraintCount, shape.width * 16 == shape.height * 9 ? 3 : 2);
    chooser->ClosePopupsetting();
    Step(0.5f);

    // A tall-screen run gets the larger chooser title.
    EXPECT_EQ(FitReso::IS_SAMSUNG_S10, shape.tallRun);
    GameSettingsManager* options = CoreGame::Locator<GameSettingsManager>::Instance();
    ASSERT_TRUE(options && options->choiceTxt);
    EXPECT_EQ(options->choiceTxt->fontSize == 88, shape.tallRun);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapes,
                         ::testing::Values(WindowShape{540, 960, false, false},   // 9:16
                                           WindowShape{540, 1170, false, true},   // 9:19.5
                                           WindowShape{540, 1140, true, true},    // 1080x2280
                                           WindowShape{720, 960, false, false},   // 3:4
                                           WindowShape{960, 540, false, false}),  // landscape
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace boot_test
