// Every label of the game's screens, popups and panels fits inside its box (the button, tile or
// panel it is written on) with a margin, at each window shape the layout supports. The text is
// measured as drawn, at the window's own scale.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "screens/daily/DailyManager.h"
#include "screens/popups/PopupAutoComplete.h"
#include "screens/popups/PopupRating.h"
#include "screens/popups/PopupYouLose.h"
#include "screens/popups/PopupYouWinClassic.h"
#include "screens/popups/PopupYouWinStage.h"
#include "screens/settings/GameSettingsManager.h"
#include "tests/screens/gameplay/PlayedGameFixture.h"
#include "toolkit/layout/FitReso.h"

namespace boot_test {
namespace {

// Reference pixels kept free between a label's text and each side of its box.
constexpr float kMargin = 12.0f;

struct Shape {
    int width, height;
};

class LabelFit : public PlayedGame, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        PlayedGame::SetUp();
        engine::Screen::SetSize(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        FitReso::IS_SAMSUNG_S10 = false;
        PlayedGame::TearDown();
        engine::Screen::SetSize(540, 960);
    }

    struct Box {
        float x0, y0, x1, y1;
    };
    static Box ViewBox(const engine::GameObject& go) {
        engine::Vector3 c[4];
        go.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    // What a label is written on: the nearest object above it that draws a face of its own (or a
    // panel's "Face"); none for labels written straight on a screen.
    static const engine::GameObject* BoxOf(const engine::GameObject& label) {
        for (const engine::GameObject* p = label.parentObject(); p; p = p->parentObject()) {
            if (auto* image = p->GetComponent<engine::ui::Image>(); image && image->color.a > 0.02f) return p;
            if (const engine::Transform* face = p->transform().Find("Face"))
                if (face->gameObject().GetComponent<engine::ui::Image>()) return &face->gameObject();
        }
        return nullptr;
    }
    // Each label drawn in the last frame whose text comes nearer than kMargin to a side of its box,
    // or leaves it above or below, as "`text` (what is short)".
    void CheckLabels(const std::string& where) {
        Step(0.5f);
        if (GetParam().width == 540 && GetParam().height == 960) Save(("labels_" + where + ".png").c_str());
        const engine::DrawList& list = renderer->drawList();
        for (const engine::DrawItem& item : list.items) {
            if (item.text.empty() || !item.object || item.vertexCount == 0 || item.alpha < 0.05f) continue;
            const engine::GameObject* box = BoxOf(*item.object);
            if (!box) continue;
            Box text{1e9f, 1e9f, -1e9f, -1e9f};
            for (uint32_t i = item.firstVertex; i < item.firstVertex + item.vertexCount; ++i) {
                const engine::DrawVertex& v = list.vertices[i];
                text = {std::min(text.x0, v.x), std::min(text.y0, v.y), std::max(text.x1, v.x), std::max(text.y1, v.y)};
            }
            // Scrolled out of its view (the pages of a pager): not on screen.
            if (item.clipped && (text.x0 < item.clip.xMin() || text.x1 > item.clip.xMax())) continue;
            const Box b = ViewBox(*box);
            const float side = std::min(text.x0 - b.x0, b.x1 - text.x1);
            const bool inside = text.y0 >= b.y0 - 0.5f && text.y1 <= b.y1 + 0.5f;
            if (side < kMargin || !inside)
                tight.insert(where + ": \"" + item.text + "\" in " + box->name + " (" + std::to_string(side) +
                             (inside ? " px each side)" : " px each side, out above or below)"));
        }
    }
    std::set<std::string> tight;
};

}  // namespace

TEST_P(LabelFit, EveryLabelFitsItsBoxWithAMargin) {
    prefs.SetString("LOCAL_USER_STATS", R"({"hint":0,"undo":3})");
    Boot();
    CheckLabels("calendar");
    CloseCalendar();
    CheckLabels("home");
    ASSERT_TRUE(Press("Settings"));
    CheckLabels("settings");
    GameSettingsManager* options = CoreGame::Locator<GameSettingsManager>::Instance();
    ASSERT_TRUE(options);
    for (int kind : {1, 2, 3}) {
        options->SpawnChoice(kind);
        CheckLabels("chooser" + std::to_string(kind));
        options->ClosePopupsetting();
        Step(0.3f);
    }
    options->ClosePopup();
    Step(0.5f);
    ASSERT_TRUE(Press("Quit"));
    CheckLabels("quit");
    ASSERT_TRUE(Press("Stay"));
    Step(0.5f);
    ASSERT_TRUE(Press("Stages"));
    CheckLabels("stages");
    ClickStageOne();
    Step(1.0f);
    ASSERT_TRUE(CloseTheAd());
    Step(2.0f);
    CheckLabels("game");
    ASSERT_TRUE(Press("Hint"));
    CheckLabels("video_offer");
    ASSERT_TRUE(Press("Cancel"));
    Step(0.5f);
    ASSERT_TRUE(Press("New"));
    CheckLabels("new_game");
    ASSERT_TRUE(Press("Cancel"));
    Step(0.5f);
    ASSERT_TRUE(Press("Settings"));
    CheckLabels("game_settings");
    ASSERT_TRUE(Press("How to Play"));
    CheckLabels("how_to_play");
    ASSERT_TRUE(Press("Close"));
    Step(0.5f);
    ASSERT_TRUE(Press("Continue"));
    Step(0.5f);
    PopupYouLose* lose = CoreGame::Locator<PopupYouLose>::Instance();
    ASSERT_TRUE(lose);
    lose->Active();
    CheckLabels("no_moves");
    Escape();
    Step(0.5f);
    ASSERT_TRUE(Press("Back"));
    CheckLabels("leave");
    ASSERT_TRUE(Press("Leave"));
    Step(0.5f);

    // A won stage, with the finish star on the way.
    StoreAlmostWon();
    ClickStageOne();
    Step(2.0f);
    CheckLabels("auto_complete");
    ASSERT_TRUE(Press("Not Now"));
    CheckLabels("finish");
    PopupYouWinStage* stage = CoreGame::Locator<PopupYouWinStage>::Instance();
    ASSERT_TRUE(stage);
    ASSERT_NO_FATAL_FAILURE(WinOnScreen(stage->popup.Get()));
    CheckLabels("stage_clear");
    PopupRating::Active();
    CheckLabels("rating");
    PopupRating::Deactive();
    Step(0.5f);
    PopupYouWinClassic* classic = CoreGame::Locator<PopupYouWinClassic>::Instance();
    ASSERT_TRUE(classic);
    classic->popup->show(false, nullptr);
    CheckLabels("you_win");
    classic->popup->hide(false);
    Step(0.5f);

    // Back home, last: the leaderboard's Close stays in the scene once it has opened.
    Escape();
    Escape();
    ASSERT_TRUE(Home()->groupControlButton->activeSelf());
    ASSERT_TRUE(Press("Leaderboard"));
    CheckLabels("leaderboard");

    std::string report;
    for (const std::string& t : tight) report += "\n  " + t;
    EXPECT_TRUE(tight.empty()) << "labels without a margin:" << report;
}

INSTANTIATE_TEST_SUITE_P(Shapes, LabelFit,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1170}, Shape{540, 1140}, Shape{720, 960},
                                           Shape{960, 540}, Shape{360, 640}, Shape{430, 932}, Shape{1080, 1920}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace boot_test
