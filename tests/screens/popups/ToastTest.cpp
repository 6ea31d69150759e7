/*
 * Shows toasts on a bare home canvas and checks their text, their closing time and how a new one
 * replaces the last. Toast loads its prefab from Resources, so the fixture registers a builder
 * there that assembles a minimal toast and counts each hide in `hides`. That registration and the
 * shared navigation must be in place before the first show.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "screens/popups/Toast.h"
#include "screens/home/HomeScene.h"
#include "screens/home/HomeScreenNavigation.h"
#include "screens/popups/PopupAnimation.h"
#include "toolkit/ResourcePrefab.h"

using namespace engine;

namespace {

class Toasts : public UiFixture {
protected:
    Toasts() {
        canvas = MakeCanvas("Home Canvas");
        auto* home = GameObject::Create("Home")->AddComponent<HomeScene>();
        home->SetEnabled(false);  // only its canvas is needed here
        home->HomeCanvas = canvas->GetComponent<ui::Canvas>();
        // As the resource's builder hands it: the toast finds the home screen's canvas there.
        navigation->home = std::make_shared<HomeScreenNavigation>(home);
        // The prefab holds a function, so each call of it builds a new toast with its own panel,
        // while all of them share `navigation` and `hides`.
        Resources<ResourcePrefab>::Register(Toast::kResource, [this] {
            return std::make_shared<const ResourcePrefab>(ResourcePrefab{[this] {
                auto* root = GameObject::Create("Toast");
                auto* toast = root->AddComponent<Toast>();
                toast->navigation = navigation;
                auto* panel = GameObject::Create("Panel", &root->transform());
                panel->SetActive(false);
                toast->popup = panel->AddComponent<PopupAnimation>();
                toast->popup->isIgnoreSoundOpen = toast->popup->isIgnoreSoundClose = true;
                toast->popup->popupEvent.onHide.AddListener([this] { ++hides; });
                toast->BackgroundText = GameObject::Create("Back", &panel->transform())->AddComponent<ui::Text>();
                toast->TopText = GameObject::Create("Top", &panel->transform())->AddComponent<ui::Text>();
                return root;
            }});
        });
    }
    // The registered builder captures `this`, so it must not outlive the fixture.
    ~Toasts() override { Resources<ResourcePrefab>::Clear(); }
    // Runs in steps of 0.1 s and drops what is left over: 2.5 gives 25 steps.
    void StepSeconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 10); ++i) app.Step(0.1f);
    }

    GameObject* canvas = nullptr;
    std::shared_ptr<ScreenNavigation> navigation = std::make_shared<ScreenNavigation>();
    int hides = 0;
};

}  // namespace

TEST_F(Toasts, ShowReplacesTheLastToastAndClosesAfterItsTime) {
    Toast* first = Toast::ShowShort("Saved");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Toast::i(), first);
    EXPECT_EQ(first->transform().parent(), &canvas->transform());
    EXPECT_EQ(first->TopText->text, "Saved");
    EXPECT_EQ(first->BackgroundText->text, "Saved");
    EXPECT_TRUE(first->popup->IsShowing());
    // A short toast must stay for 2.5 s and be closed by 3.5 s.
    StepSeconds(2.5f);
    EXPECT_EQ(hides, 0);
    StepSeconds(1.0f);
    EXPECT_EQ(hides, 1);

    // Unlike the raw pointer, a Ref can be tested after its object is destroyed.
    Ref<Toast> old = first;
    Toast* forever = Toast::ShowForever("Offline");
    Step();
    EXPECT_FALSE(old);  // the earlier toast is gone
    EXPECT_EQ(Toast::i(), forever);
    StepSeconds(10.0f);
    EXPECT_EQ(hides, 1);  // never closes by itself
    forever->Close();
    // Close reports the hide at once, without another frame.
    EXPECT_EQ(hides, 2);
}

TEST_F(Toasts, NoHomeCanvasShowsNothing) {
    // The home scene object stays registered; only the canvas it refers to is gone.
    Destroy(canvas);
    Step();
    EXPECT_EQ(Toast::ShowLong("Hi"), nullptr);
}
