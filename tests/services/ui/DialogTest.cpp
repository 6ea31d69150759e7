/*
 * Drives the shared confirm dialog through its wrapper and checks what a player would notice:
 * captions, position, clicks and the follow-up actions. A test asks the wrapper for a dialog,
 * fetches the popup through the locator, then presses buttons directly or by pointer. Clicks and
 * slides take effect over frames, so the tests step between an action and its check, and some
 * checks deliberately fall in the middle of a slide. The slide component is also tested alone,
 * because the popup's delayed follow-ups rest on it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/input/Input.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/root/MainModule.h"
#include "services/server/StatsService.h"
#include "services/server/UserData.h"
#include "services/ui/CorePopup.h"
#include "services/ui/MainModuleWrapper.h"
#include "toolkit/ui/UiKit.h"
#include "tests/services/ServicesFixture.h"
#include "tests/services/ui/ClickOn.h"
#include "toolkit/base/Locator.h"

using namespace engine;
using CoreGame::Loading::ConfirmPopup;
using CoreGame::Loading::CorePopup;
using Script::KestrinModule::Scripts::MainModuleWrapper;

namespace {

class DialogTest : public ServicesFixture {
protected:
    DialogTest() {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::RectTransform>();
        canvas->AddComponent<ui::Canvas>();
        wrapper = MainModuleWrapper::Build();
        Step();
    }
    // Steps past a slide.
    void Settle() { Step(static_cast<int>(CoreTweenPosition::kSlideDuration / kStep) + 2); }
    // The steps deliver the injected click. Three frames is also shorter than a slide, which lets
    // the closing test look while the popup is still moving.
    void ClickOn(const GameObject& go) {
        PressAndRelease(app, go);
        Step(3);
    }
    // Keeps the order of popup.buttons, so comparing the result checks button order too. Each
    // button needs a Text beneath it.
    std::vector<std::string> Captions(const CorePopup& popup) {
        std::vector<std::string> out;
        for (auto& b : popup.buttons) out.push_back(b->GetComponentInChildren<ui::Text>(true)->text);
        return out;
    }

    GameObject* canvas = nullptr;
    // Points into the scene: once its object is destroyed, as in the last test, it must not be
    // used again.
    MainModuleWrapper* wrapper = nullptr;
};

}  // namespace

TEST_F(DialogTest, MadeOnceUnderTheSafeAreaAndReused) {
    ASSERT_EQ(CoreGame::Locator<MainModuleWrapper>::Instance(), wrapper);
    // Building the wrapper makes no popup; the first ShowDialog does.
    EXPECT_FALSE(CoreGame::Locator<CorePopup>::Instance());
    wrapper->ShowDialog("Alert", "No hint left", {{"Watch Video", nullptr}, {"Cancel", nullptr}});
    CorePopup* popup = CoreGame::Locator<CorePopup>::Instance();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->gameObject().parentObject()->name, "PanelSafeArea");
    EXPECT_TRUE(popup->IsShow());
    EXPECT_EQ(popup->title->text, "Alert");
    EXPECT_EQ(popup->content->text, "No hint left");
    EXPECT_EQ(Captions(*popup), (std::vector<std::string>{"Watch Video", "Cancel"}));

    // Shown again without a hide: the buttons of both calls; a hide clears them all into the pool.
    wrapper->ShowDialog("Quit", "Leave the game?", {{"Yes", nullptr}});
    EXPECT_EQ(CoreGame::Locator<CorePopup>::Instance(), popup);
    EXPECT_EQ(Captions(*popup), (std::vector<std::string>{"Watch Video", "Cancel", "Yes"}));
    popup->Hide();
    EXPECT_FALSE(popup->IsShow());
    EXPECT_TRUE(popup->buttons.empty());
    EXPECT_EQ(Pools::Get(CorePopup::kButtonPool).SpawnedCount(), 0);

    // The next show reuses the pooled buttons, without the old listeners.
    Settle();
    int yes = 0;
    wrapper->ShowDialog("Quit", "Leave the game?", {{"Yes", [&] { ++yes; }}});
    ASSERT_EQ(popup->buttons.size(), 1u);
    // The hide returned three buttons (Watch Video, Cancel, Yes); this show takes one back, so two
    // stay parked.
    EXPECT_EQ(Pools::Get(CorePopup::kButtonPool).ParkedCount(), 2);
    popup->buttons[0]->Press();
    EXPECT_EQ(yes, 1);
    // A listener left from the button's earlier use would make this 2.
    EXPECT_EQ(popup->buttons[0]->onClick.listenerCount(), 1u);
}

TEST_F(DialogTest, VisibleClickableAndClosedByItsOwnAction) {
    int background = 0;
    auto* behind = uikit::RoundButton(canvas, "Behind", "Behind", uikit::kButtonTextSize, uikit::kPrimary, {0.5f, 0.5f}, {0, 0},
                                      {400, 120}, nullptr);
    behind->onClick.AddListener([&] { ++background; });
    std::vector<std::string> done;
    // Declared before the actions that capture it by reference and filled in after ShowDialog;
    // they read it only when a button is clicked.
    CorePopup* popup = nullptr;
    auto hideThen = [&](std::string what) {
        // The text is captured by value because the action outlives this call of hideThen.
        return [&, what] { popup->Hide([&, what] { done.push_back(what); }); };
    };
    wrapper->ShowDialog("Alert", "No hint left", {{"Watch Video", hideThen("video")}, {"Cancel", hideThen("cancel")}});
    popup = CoreGame::Locator<CorePopup>::Instance();
    Settle();
    EXPECT_NEAR(popup->transform().localPosition.x, 0.0f, 0.5f);  // slid in, centred

    // The dimmer keeps the screen behind from getting the click.
    ClickOn(behind->gameObject());
    EXPECT_EQ(background, 0);

    GameObject& cancel = popup->buttons[1]->gameObject();
    ClickOn(cancel);
    EXPECT_TRUE(popup->buttons.empty());  // removed at once
    EXPECT_FALSE(popup->IsShow());
    EXPECT_TRUE(done.empty());            // the follow-up waits for the slide to end
    // With a slide of N frames, the click's 3 and these N - 4 make N - 1, one short of the end;
    // the next 4 pass it.
    Step(static_cast<int>(CoreTweenPosition::kSlideDuration / kStep) - 4);
    EXPECT_TRUE(done.empty());
    Step(4);
    EXPECT_EQ(done, (std::vector<std::string>{"cancel"}));
    Step(60);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_GT(popup->transform().localPosition.x, 1080.0f);  // parked off screen

    // The same click now arrives, so it was the open dialog that stopped the first one, not a
    // missed position.
    ClickOn(behind->gameObject());
    EXPECT_EQ(background, 1);
}

// Each moving axis finishes by itself and runs the action: both axes give 2 runs, and with no axis
// flagged the action never runs at all.
TEST_F(DialogTest, SliderRunsItsActionOncePerFlaggedAxis) {
    struct Case {
        bool x, y;
        int runs;
    };
    for (const Case c : {Case{true, false, 1}, Case{true, true, 2}, Case{false, false, 0}}) {
        auto* go = GameObject::Create("Panel", &canvas->transform());
        go->AddComponent<ui::RectTransform>();
        auto* slider = go->AddComponent<CoreTweenPosition>();
        slider->moveX = c.x;
        slider->moveY = c.y;
        // The flags were set after the component was added, so waking it by hand makes it act on
        // them.
        slider->Awake();  // parks again with the flags set
        Step(2);
        if (c.x) {  // right after wake it is still on its way out
            EXPECT_GT(go->transform().localPosition.x, 0.0f);
            EXPECT_LT(go->transform().localPosition.x, 4.0f * Screen::width());
        }
        Settle();
        int shown = 0, hidden = 0;
        slider->Show([&] { ++shown; });
        Settle();
        EXPECT_EQ(go->transform().localPosition.x, 0.0f);
        slider->Hide([&] { ++hidden; });
        Settle();
        EXPECT_EQ(shown, c.runs) << c.x << c.y;
        EXPECT_EQ(hidden, c.runs) << c.x << c.y;
        // A flagged axis parks four screen sizes away; an unflagged one never leaves 0.
        EXPECT_EQ(go->transform().localPosition.x, c.x ? 4.0f * Screen::width() : 0.0f);
        EXPECT_EQ(go->transform().localPosition.y, c.y ? 4.0f * Screen::height() : 0.0f);
    }
}

TEST_F(DialogTest, WithoutASafeAreaTheDialogStillShows) {
    Destroy(&wrapper->gameObject());
    Step();
    auto* host = GameObject::Create("Host");
    // Added bare instead of through Build, on an object with no parent, so the popup has to find a
    // canvas elsewhere.
    auto* lone = host->AddComponent<MainModuleWrapper>();
    Step();
    lone->ShowDialog("Alert", "text", {{"OK", nullptr}});
    CorePopup* popup = CoreGame::Locator<CorePopup>::Instance();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->gameObject().GetComponentInParent<ui::Canvas>());
    // The fallback is logged once, not silent.
    EXPECT_EQ(LogCount("No PanelSafeArea"), 1);
}
