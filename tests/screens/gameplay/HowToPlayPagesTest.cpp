// The how-to-play pages in the gameplay scene as built for the game: the arrows and a swipe turn
// the pages (injected mouse input), the dots follow, and the panel opens on its first page again.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Viewport.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/gameplay/HowtoplayUIController.h"
#include "screens/popups/PopupAnimation.h"
#include "tests/screens/gameplay/GameplayFixture.h"
#include "toolkit/ui/AnchorPanelController.h"
#include "toolkit/ui/ScrollRectButtonController.h"

namespace gameplay_test {
namespace {

class HowToPlayPages : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        GameplaySceneController::SetMode(GameMode::CLASSIC);
        Driver()->StartMiniGameplay();
        ASSERT_TRUE(Settle());
        CloseAds();
        rules = engine::GameObject::Find("Gameplay Popups")->GetComponentInChildren<HowtoplayUIController>(true);
        ASSERT_TRUE(rules && rules->SideButtonController);
    }
    // Opens the panel from the in-game settings, as the player does.
    void Open() {
        Driver()->OpenSettings();
        Step(0.5f);
        underRules = Driver()->OverlapPlayingCount;
        engine::ui::Button* button = nullptr;
        for (auto* text : engine::GameObject::Find("Game Settings")->GetComponentsInChildren<engine::ui::Text>())
            if (text->text == "How to Play") button = text->gameObject().parentObject()->GetComponent<engine::ui::Button>();
        ASSERT_TRUE(button);
        button->Press();
        Step(0.6f);
        ASSERT_TRUE(rules->popup && rules->popup->IsShowing());
    }
    engine::Vector2 ScreenPoint(const std::string& path, engine::Vector2 shift = {}) const {
        engine::Transform* t = rules->transform().Find(path);
        EXPECT_TRUE(t) << path;
        if (!t) return {};
        engine::Vector3 c[4];
        t->gameObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
        const engine::Viewport vp = engine::Viewport::Current();
        return {vp.ViewToScreenX((c[0].x + c[2].x) / 2 + shift.x), vp.ViewToScreenY((c[0].y + c[2].y) / 2 + shift.y)};
    }
    void Click(engine::Vector2 at) {
        app->input().InjectMouseMove(at);
        app->input().InjectMouseDown(0, at);
        Step(0.1f);
        app->input().InjectMouseUp(0, at);
        Step(1.0f);
    }
    // A swipe over the pages by `dx` reference units in `frames` frames.
    void Swipe(float dx, int frames) {
        const engine::Vector2 from = ScreenPoint("Popup/Panel/Pager/Pages");
        const float scale = engine::Viewport::Current().scale;
        app->input().InjectMouseMove(from);
        app->input().InjectMouseDown(0, from);
        Step(kFrame);
        for (int i = 1; i <= frames; ++i) {
            app->input().InjectMouseMove({from.x + dx * scale * static_cast<float>(i) / static_cast<float>(frames), from.y});
            Step(kFrame);
        }
        app->input().InjectMouseUp(0, {from.x + dx * scale, from.y});
        Step(1.5f);
    }
    int Page() const {
        ScrollRectButtonController& pages = *rules->SideButtonController;
        return pages.childID(pages.getMidChild());
    }
    int ActiveDot() const {
        auto* dots = rules->GetComponentInChildren<AnchorPanelController>();
        int active = -1, count = 0;
        for (int i = 0; i < dots->transform().childCount(); ++i)
            if (dots->transform().GetChild(i)->GetChild(0)->gameObject().GetComponent<engine::ui::Image>()->sprite ==
                dots->activeSprite) {
                active = i;
                ++count;
            }
        return count == 1 ? active : -2;
    }
    HowtoplayUIController* rules = nullptr;
    int underRules = 0;  // the panels open beneath (the settings menu)
};

TEST_F(HowToPlayPages, ArrowsSwipesAndDotsTurnThePages) {
    Open();
    EXPECT_EQ(Driver()->OverlapPlayingCount, underRules + 1);
    EXPECT_EQ(rules->GetComponentInChildren<AnchorPanelController>()->transform().childCount(), 4);
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(ActiveDot(), 0);

    Click(ScreenPoint("Popup/Panel/Pager/Left"));
    EXPECT_EQ(Page(), 0) << "nothing before the first page";
    Click(ScreenPoint("Popup/Panel/Pager/Right"));
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(ActiveDot(), 1);

    Swipe(-200, 30);  // a slow swipe of a quarter page comes back
    EXPECT_EQ(Page(), 1);
    Swipe(-160, 3);  // a quick flick turns one
    EXPECT_EQ(Page(), 2);
    Swipe(-500, 30);
    EXPECT_EQ(Page(), 3);
    EXPECT_EQ(ActiveDot(), 3);
    Click(ScreenPoint("Popup/Panel/Pager/Right"));
    EXPECT_EQ(Page(), 3) << "nothing after the last page";

    // The first dot brings the first page back.
    Click(ScreenPoint("Popup/Panel/Pager/Dots/Dot"));
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(ActiveDot(), 0);

    // Closed on a later page, it opens on the first.
    Click(ScreenPoint("Popup/Panel/Pager/Right"));
    ASSERT_EQ(Page(), 1);
    Click(ScreenPoint("Popup/Panel/Close"));
    EXPECT_FALSE(rules->gameObject().activeSelf());
    EXPECT_EQ(Driver()->OverlapPlayingCount, underRules);
    Open();
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(ActiveDot(), 0);
}

TEST_F(HowToPlayPages, ReopenedWhileAPageStillTurnsItOpensOnTheFirstPage) {
    Open();
    rules->SideButtonController->setMidChild(3, 0.8f);
    Step(0.1f);
    rules->gameObject().SetActive(false);
    rules->gameObject().SetActive(true);
    Step(1.0f);
    EXPECT_EQ(Page(), 0);
}

}  // namespace
}  // namespace gameplay_test
