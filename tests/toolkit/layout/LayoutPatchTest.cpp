// The four layout patches, run in boot order (loading, home, gameplay, level selection) on one
// small scene per window shape.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "toolkit/layout/FitReso.h"
#include "toolkit/layout/FitResoHome.h"
#include "toolkit/layout/FitResoLoading.h"
#include "toolkit/layout/FitResoPlay.h"
#include "toolkit/layout/FitResoStageSelection.h"

using namespace engine;

namespace {

// Makes a rect under the parent, or a root object when the parent is null. Stretched rects follow
// their parent's size, so their offsets start at zero and any inset a patch adds can be read off
// directly; the others get a fixed 200 by 100.
ui::RectTransform* MakeRect(GameObject* parent, const std::string& name, bool stretch = true) {
    auto* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    auto* rt = go->AddComponent<ui::RectTransform>();
    if (stretch) rt->Stretch();
    else rt->sizeDelta = {200, 100};
    return rt;
}

// One window size and what the four patches should do to it. The expected numbers live in the test
// body; the flags choose between the patched value and the untouched one.
struct Shape {
    int width, height;
    bool flag;
    std::string frames;  // the frame after each patch: loading, home, gameplay, level selection
    bool belowFrame;     // home's panels start 98 below the top, the top bar and board move under it
    bool widerGrid;      // the theme grid gets three columns in a grown, enabled scroll view
    bool shrunk;         // the level selection's slide bar and pages are made smaller
    bool itemsRestored;  // ...and the page's items come back to their own size after 0.1 s
};

// The flag and the screen size are static and outlive a test, so both are set before each shape
// and put back after it. Otherwise a shape that sets the flag would change the result of the next
// one.
class LayoutPatch : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        FitReso::IS_SAMSUNG_S10 = false;
        Screen::SetSize(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        FitReso::IS_SAMSUNG_S10 = false;
        Screen::SetSize(540, 960);
    }
    bool FrameOn() const { return frame->activeSelf(); }

    App app;
    GameObject* frame = nullptr;
};

}  // namespace

// Builds one object tree per patch and checks them all at the end. The order matters: the flag and
// the frame are shared by the patches, so a later patch starts from what the earlier ones left.
TEST_P(LayoutPatch, AdjustsEachScreenForItsRatio) {
    const Shape& s = GetParam();
    Instantiate([&] {
        auto* canvas = GameObject::Create("S10");
        // The patches are never handed this object, so the tag has to be in place before the first
        // of them runs.
        canvas->tag = "Canvas S10";
        frame = GameObject::Create("Frame", &canvas->transform());
        frame->SetActive(false);
        return canvas;
    });
    std::string frames;
    // Called after each patch, so the string ends up with one digit per patch, in boot order.
    auto note = [&] { frames += FrameOn() ? '1' : '0'; };

    Instantiate([] {
        auto* go = GameObject::Create("Loading");
        go->AddComponent<FitResoLoading>();
        return go;
    });
    note();

    ui::RectTransform *full = nullptr, *popup = nullptr, *selection = nullptr;
    ui::ScrollRect* scroll = nullptr;
    ui::GridLayout* grid = nullptr;
    Instantiate([&] {
        auto* root = GameObject::Create("Home");
        root->AddComponent<ui::Canvas>();
        full = MakeRect(root, "Full");
        popup = MakeRect(root, "Setting Popup");
        selection = MakeRect(root, "Choice Popup");
        ui::RectTransform* view = MakeRect(root, "Scroll View", false);
        scroll = view->gameObject().AddComponent<ui::ScrollRect>();
        // The scroll view starts disabled and the grid with two columns, so an enabled view or a
        // third column can only come from the patch.
        scroll->SetEnabled(false);
        grid = MakeRect(&MakeRect(&view->gameObject(), "Viewport")->gameObject(), "Content")->gameObject().AddComponent<ui::GridLayout>();
        grid->constraintCount = 2;
        auto* fit = root->AddComponent<FitResoHome>();
        // The references are filled in inside the builder because the patch has done its work when
        // Instantiate returns: note() reads the frame straight after, with no app.Step between.
        fit->fullRect = full;
        fit->settingPopup = popup;
        fit->settingSelection = selection;
        fit->settingScrollView = scroll;
        return root;
    });
    note();

    ui::RectTransform* topBar = nullptr;
    Transform* board = nullptr;
    Instantiate([&] {
        auto* root = GameObject::Create("Gameplay");
        root->AddComponent<ui::Canvas>();
        topBar = MakeRect(root, "Top Bar", false);
        // With anchors and pivot at the top centre, the anchored y is the bar's distance from the
        // top edge, negative downwards. The x of 7 is there to show that the patch leaves it
        // alone.
        topBar->anchorMin = topBar->anchorMax = topBar->pivot = {0.5f, 1};
        topBar->SetAnchoredPosition({7, 0});
        board = &GameObject::Create("Solitaire", &root->transform())->transform();
        // Three different values, so that a patch overwriting the whole position instead of its y
        // would show up in the x check.
        board->localPosition = {3, 50, 2};
        auto* fit = root->AddComponent<FitResoPlay>();
        fit->TopBar = topBar;
        fit->Solitaire = board;
        return root;
    });
    note();

    ui::RectTransform *slideBar = nullptr, *pages = nullptr;
    std::vector<Transform*> items;
    Instantiate([&] {
        auto* root = GameObject::Create("Levels");
        root->AddComponent<ui::Canvas>();
        slideBar = MakeRect(root, "Slide Bar", false);
        pages = MakeRect(root, "Page Panel", false);
        ui::RectTransform* page = MakeRect(&MakeRect(&pages->gameObject(), "Pages")->gameObject(), "Page A");
        for (int i = 0; i < 3; ++i) {
            items.push_back(&MakeRect(&page->gameObject(), "Level", false)->transform());
            // Half size stands for items caught before they have grown, so a restored scale of 1
            // can be told from one that was never touched.
            items.back()->localScale = {0.5f, 0.5f, 1};
        }
        auto* fit = root->AddComponent<FitResoStageSelection>();
        fit->SlideBar = slideBar;
        fit->ScrollView = pages;
        return root;
    });
    note();

    // For example, 1080 / 2280 is 0.474, between 0.47 and 0.48, and the frame stays on throughout:
    // 1111. At 1080 / 2160, or 0.5, loading switches it on and home switches it off again: 1000.
    EXPECT_EQ(frames, s.frames);
    EXPECT_EQ(FitReso::IS_SAMSUNG_S10, s.flag);

    // offsetMax is measured from the parent's top right corner, so -98 lowers the top edge by 98
    // while the right edge stays at 0.
    const float top = s.belowFrame ? -98.0f : 0.0f;
    for (ui::RectTransform* r : {full, popup, selection}) {
        EXPECT_FLOAT_EQ(r->offsetMax().y, top) << r->name();
        EXPECT_FLOAT_EQ(r->offsetMax().x, 0.0f) << r->name();
    }
    EXPECT_FLOAT_EQ(topBar->anchoredPosition().y, s.belowFrame ? -111.9f : 0.0f);
    EXPECT_FLOAT_EQ(topBar->anchoredPosition().x, 7.0f);
    // Under the frame the board's y goes from 50 to 0; for the other shapes it keeps its 50.
    EXPECT_EQ(board->localPosition.y, s.belowFrame ? 0.0f : 50.0f);
    EXPECT_EQ(board->localPosition.x, 3.0f);

    EXPECT_EQ(scroll->enabled(), s.widerGrid);
    // The third column comes with a view grown by 5.6 percent, and of the listed shapes only 9:16
    // gets both.
    EXPECT_FLOAT_EQ(scroll->transform().localScale.x, s.widerGrid ? 1.056f : 1.0f);
    EXPECT_EQ(grid->constraintCount, s.widerGrid ? 3 : 2);
    EXPECT_EQ(grid->childAlignment == TextAnchor::MiddleCenter, s.widerGrid);

    EXPECT_FLOAT_EQ(slideBar->transform().localScale.x, s.shrunk ? 0.8663591f : 1.0f);
    EXPECT_FLOAT_EQ(pages->transform().localScale.y, s.shrunk ? 0.9f : 1.0f);
    // The restore is delayed, so the first step stops at 0.05 s, when the items must still be at
    // 0.5. The four steps after it bring the total to 0.25 s, well past the 0.1 s mark.
    app.Step(0.05f);
    EXPECT_FLOAT_EQ(items[0]->localScale.x, 0.5f) << "restored before 0.1 s";
    for (int i = 0; i < 4; ++i) app.Step(0.05f);
    // Just the exact 18/37 shape gets its items back to 1. The other shrunk shapes keep 0.5, which
    // shows that shrinking the pages does not imply restoring what is on them.
    for (Transform* item : items) EXPECT_FLOAT_EQ(item->localScale.x, s.itemsRestored ? 1.0f : 0.5f);
}

// 18/37 is matched exactly; 0.47 and 0.48 bound the frame's ratios.
INSTANTIATE_TEST_SUITE_P(
    Ratios, LayoutPatch,
    ::testing::Values(Shape{1080, 2220, false, "0000", false, false, true, true},  // 18/37
                      Shape{1080, 2280, true, "1111", true, false, true, false},   // 0.474
                      Shape{1080, 2340, true, "0000", false, false, true, false},  // 0.462
                      Shape{1080, 2160, true, "1000", false, false, true, false},  // 0.5
                      Shape{1080, 2000, false, "0000", false, false, true, false},  // 0.54
                      Shape{1080, 1920, false, "0000", false, true, false, false},  // 9:16
                      Shape{1440, 1920, false, "0000", false, false, false, false}, // 3:4
                      Shape{1920, 1080, false, "0000", false, false, false, false}),
    [](const ::testing::TestParamInfo<Shape>& info) {
        // Names each case by its size, such as 1080x2220. GoogleTest needs these names to be
        // unique and free of punctuation, so two rows with the same size would clash.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

// Runs without the fixture, so it has to set and reset the static flag and the screen size itself.
TEST(FitReso, TheFlagOnceSetStaysSetAndNoFrameIsNoFault) {
    App app;
    FitReso::IS_SAMSUNG_S10 = false;
    Screen::SetSize(1080, 2340);
    Instantiate([] {
        auto* go = GameObject::Create("Loading");
        go->AddComponent<FitResoLoading>();
        return go;
    });
    EXPECT_TRUE(FitReso::IS_SAMSUNG_S10);
    // A later screen of another shape patches nothing back; without a frame nothing is switched.
    Screen::SetSize(1080, 1920);
    Instantiate([] {
        auto* go = GameObject::Create("Loading");
        go->AddComponent<FitResoLoading>();
        go->AddComponent<FitResoPlay>();
        return go;
    });
    // In the table above 1080x1920 leaves the flag false; here it stays true because the taller
    // screen came first and the patches do not clear it.
    EXPECT_TRUE(FitReso::IS_SAMSUNG_S10);
    // With no tagged canvas in the scene the lookup gives null, and both patches above must have
    // coped with that.
    EXPECT_EQ(FitReso::Frame(), nullptr);
    FitReso::IS_SAMSUNG_S10 = false;
    Screen::SetSize(540, 960);
}
