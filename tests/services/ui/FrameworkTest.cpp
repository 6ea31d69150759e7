/*
 * Runs the framework canvas and the UI pieces around it through fixed sequences of calls, then
 * reads their public fields, the preferences and the log. The fixture loads settings with an
 * application id, builds the wrapper and steps once, so the name-change and store tests call
 * through a wrapper that is in place. Those two reach the outside by the canvas root and a
 * replaced link opener. The grid and popup tests use neither: they build their own objects and
 * call the component methods directly.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/os/Os.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "services/ui/CoreChangeUserName.h"
#include "services/ui/CoreFlexibleGridLayout.h"
#include "services/ui/CoreUI.h"
#include "services/ui/MainModuleWrapper.h"
#include "services/ui/PopupProperties.h"
#include "tests/services/ServicesFixture.h"

using namespace engine;
using CoreGame::CoreChangeUserName;
using CoreGame::CoreUI;
using Script::KestrinModule::Scripts::MainModuleWrapper;

namespace {

class FrameworkTest : public ServicesFixture {
protected:
    FrameworkTest() {
        // Loaded before the wrapper is built; the id ends the preference key that marks the name
        // change as already offered.
        settings.LoadText(R"({"application_id": "com.example.game"})");
        wrapper = MainModuleWrapper::Build();
        Step();
    }
    MainModuleWrapper* wrapper = nullptr;
};

}  // namespace

// An unforced call opens the popup and stores 1 under the key, and that 1 holds back later
// unforced calls. A forced call opens it whatever is stored.
TEST_F(FrameworkTest, UnforcedNameChangeOpensOncePerInstallation) {
    CoreUI* ui = CoreUI::Build();
    Step();
    ASSERT_EQ(CoreUI::Instance(), ui);
    // The two adjacent literals join into one string, so the key is the prefix followed directly
    // by the application id.
    EXPECT_EQ(MainModuleWrapper::ChangeUserNameKey(), "CHANGE_USERNAME" "com.example.game");

    wrapper->ChangeUserName(false);
    auto* popup = ui->safeScreen->GetComponentInChildren<CoreChangeUserName>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isShow);
    EXPECT_EQ(popup->gameObject().parentObject(), ui->safeScreen.Get());
    EXPECT_EQ(prefs.GetInt("CHANGE_USERNAME" "com.example.game"), 1);
    popup->Hide();

    wrapper->ChangeUserName(false);  // later runs of the same installation
    EXPECT_FALSE(popup->isShow);
    EXPECT_EQ(popup->showCount, 1);

    wrapper->ChangeUserName(true);  // the edit button
    // Hidden between the forced calls so that each is a new opening: one unforced and two forced
    // make a showCount of 3.
    popup->Hide();
    wrapper->ChangeUserName(true);
    EXPECT_TRUE(popup->isShow);
    EXPECT_EQ(popup->showCount, 3);  // the pooled popup again
    EXPECT_EQ(prefs.GetInt("CHANGE_USERNAME" "com.example.game"), 1);
}

TEST_F(FrameworkTest, UiRootIsOneForTheRunAndSpawnsOnlyKnownTemplates) {
    CoreUI* first = CoreUI::Build();
    Step();
    // A Ref can still be tested after the step, when the second root is gone; a raw pointer to a
    // destroyed object could not.
    Ref<CoreUI> second = CoreUI::Build();
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(CoreUI::Instance(), first);
    EXPECT_FALSE(first->ShowObject("NoSuchPopup"));
    EXPECT_FALSE(first->Show<CoreChangeUserName>("changeusername"));  // names match exactly

    // Without a root the name change has nothing to show, and says so.
    Destroy(&first->gameObject());
    // The step lets the destruction take effect, so the forced call below finds no root.
    Step();
    wrapper->ChangeUserName(true);
    EXPECT_EQ(LogCount("no change-name popup to show"), 1);
}

TEST_F(FrameworkTest, StoreOpensTheMakersPageThroughTheLinkOpener) {
    std::vector<std::string> opened;
    // The lambda writes to the local vector by reference, so the opener has to be reset before
    // this test returns.
    os::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    wrapper->OpenStore();  // not set: nothing to open
    settings.LoadText(R"({"maker_store_link": "https://store.example.com/dev?id=1"})");
    wrapper->OpenStore();
    settings.LoadText(R"({"maker_store_link": "--help"})");
    wrapper->OpenStore();  // refused by the opener's check
    os::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.com/dev?id=1"}));
    // One message for three calls: it belongs to the first, since the link was set, usable or not,
    // for the other two.
    EXPECT_EQ(LogCount("maker_store_link is not set"), 1);
}

// A cell's side is the rectangle's side less padding and the gaps between cells, divided by the
// count. For 1000x200 with 3 cells the width gives 320 and the height about 53.3. Flexible takes
// the smaller, a fixed column count takes the width's 320, and a fixed row count works from the
// height.
TEST_F(FrameworkTest, FlexibleGridTakesSquareCellsFromTheTighterSide) {
    struct Case {
        Vector2 rect;
        int count;
        ui::GridLayout::Constraint constraint;
        float side;
    };
    using C = ui::GridLayout::Constraint;
    // Padding 10 on every side, spacing 10 both ways.
    const Case cases[] = {
        {{1000, 200}, 3, C::Flexible, (200 - 20 - 20) / 3.0f},      // wide and short: from the height
        {{200, 1000}, 3, C::Flexible, (200 - 20 - 20) / 3.0f},      // tall and narrow: from the width
        {{1000, 200}, 3, C::FixedColumnCount, (1000 - 20 - 20) / 3.0f},
        {{1000, 200}, 4, C::FixedRowCount, (200 - 20 - 30) / 4.0f},
    };
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    for (const Case& c : cases) {
        auto* go = GameObject::Create("Grid", &canvas->transform());
        go->AddComponent<ui::RectTransform>()->sizeDelta = c.rect;
        auto* grid = go->AddComponent<CoreFlexibleGridLayout>();
        grid->padding = {10, 10, 10, 10};
        grid->spacing = {10, 10};
        // Padding and spacing are set first because Init computes the cell size at once, without a
        // layout pass.
        grid->Init(c.count, c.constraint);
        EXPECT_FLOAT_EQ(grid->cellSize.x, c.side) << c.rect.x << "x" << c.rect.y << " " << static_cast<int>(c.constraint);
        EXPECT_FLOAT_EQ(grid->cellSize.y, c.side);
        // ColumnCount holds the count under each constraint, so with FixedRowCount it is the
        // number of rows.
        EXPECT_EQ(grid->ColumnCount, c.count);
        EXPECT_EQ(grid->constraint, c.constraint);
    }
    // Each layout pass recomputes: a resized rectangle gets new cells on the next pass.
    auto* go = GameObject::Create("Grid", &canvas->transform());
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->sizeDelta = {1000, 200};
    auto* grid = go->AddComponent<CoreFlexibleGridLayout>();
    // No padding or spacing is set here, so the smaller side alone decides: 200 / 2 = 100.
    grid->Init(2, C::Flexible);
    EXPECT_FLOAT_EQ(grid->cellSize.x, 100);
    rt->sizeDelta = {1000, 400};
    // SetColumn works from the width, 1000 / 2 = 500, although the height is now the smaller side.
    grid->SetColumn();
    EXPECT_FLOAT_EQ(grid->cellSize.x, 500);
    grid->SetFlexible();
    // Back in flexible mode the pass uses the new height: 400 / 2 = 200.
    grid->Layout();
    EXPECT_FLOAT_EQ(grid->cellSize.x, 200);
}

TEST_F(FrameworkTest, PopupPropertiesStartsHiddenAndTogglesItsGroup) {
    auto* go = GameObject::Create("Popup");
    go->AddComponent<ui::RectTransform>();
    auto* group = go->AddComponent<ui::CanvasGroup>();
    auto* toggle = go->AddComponent<ui::Toggle>();
    auto* panel = GameObject::Create("Scale", &go->transform())->AddComponent<ui::RectTransform>();
    auto* props = go->AddComponent<CoreGame::Loading::PopupProperties>();
    props->canvasGroup = group;
    props->toggle = toggle;
    props->scalePanel = panel;
    // Awake works on the panel and the group, so the fields are filled before it is called.
    props->Awake();
    EXPECT_EQ(panel->transform().localScale.y, 0.01f);
    EXPECT_EQ(panel->transform().localScale.x, 0.0f);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    props->Show();
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable && group->blocksRaycasts);
    EXPECT_TRUE(toggle->isOn());
    props->Hide();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(group->interactable);
}
