/*
 * Drives two popups on one canvas through showing and hiding, and checks the events, sounds, fade,
 * panel scale and end actions that result. BackCallback and isAnyPopupShowing are static and
 * shared by both popups, so set-up clears them before the popups are built. Listeners add
 * name-tagged entries to one list, which lets a test compare order across popups with one vector.
 * A call to show or hide takes effect partly at once and partly when its clip ends, so the tests
 * check before stepping time and again after.
 */
#include "app/scenes/ScreenKit.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/popups/PopupAutoComplete.h"
#include "tests/screens/flow/FlowFixture.h"

namespace {

class PopupTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // Statics outlive a test. A callback left by an earlier one could still refer to that
        // test's dead local counters, because the tests capture by reference.
        PopupAnimation::BackCallback = nullptr;
        PopupAnimation::isAnyPopupShowing = false;
        MakeSounds();
        canvas = uikit::MakeCanvas("Popups", 50);
        a = Make("A");
        b = Make("B");
        Step();
    }

    PopupAnimation* Make(const std::string& name) {
        scenekit::Popup p = scenekit::MakePopup(canvas, name, "Title", "Body", "Yes", uikit::kPrimary, "No");
        PopupAnimation* popup = p.animation;
        // The name is captured by value because the parameter is gone by the time an event fires.
        popup->popupEvent.onPotentialShow.AddListener([this, name] { events.push_back(name + ":potentialShow"); });
        popup->popupEvent.onShow.AddListener([this, name] { events.push_back(name + ":show"); });
        popup->popupEvent.onPotentialHide.AddListener([this, name] { events.push_back(name + ":potentialHide"); });
        popup->popupEvent.onHide.AddListener([this, name] { events.push_back(name + ":hide"); });
        return popup;
    }

    float Alpha(PopupAnimation* p) const { return p->GetComponent<engine::ui::CanvasGroup>()->alpha; }
    float PanelScale(PopupAnimation* p) const { return p->transform().Find("Panel")->localScale.x; }

    engine::GameObject* canvas = nullptr;
    PopupAnimation* a = nullptr;
    PopupAnimation* b = nullptr;
    std::vector<std::string> events;
};

TEST_F(PopupTest, ShowFadesAndScalesInThenRunsItsActionOnce) {
    int shown = 0, back = 0;
    // With three arguments, the second runs when the opening ends and the third becomes the shared
    // BackCallback, callable before any frame has passed.
    a->show(false, [&] { ++shown; }, [&] { ++back; });
    EXPECT_TRUE(a->IsShowing());
    EXPECT_TRUE(PopupAnimation::isAnyPopupShowing);
    EXPECT_EQ(events, (std::vector<std::string>{"A:potentialShow", "A:show"}));
    EXPECT_EQ(Played(), std::vector<std::string>{"Popup_Open"});
    ASSERT_TRUE(PopupAnimation::BackCallback);
    PopupAnimation::BackCallback();
    EXPECT_EQ(back, 1);

    // Nothing pops: the first drawn frame is part way in.
    Step();
    EXPECT_GT(Alpha(a), 0.0f);
    EXPECT_LT(Alpha(a), 1.0f);
    EXPECT_LT(PanelScale(a), 1.0f);
    EXPECT_EQ(shown, 0);
    // The extra 0.05 s carries the steps past the end of the clip rather than just up to it.
    StepSeconds(scenekit::kPopupOpenTime + 0.05f);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(Alpha(a), 1.0f);
    EXPECT_FLOAT_EQ(PanelScale(a), 1.0f);
    // A further second would expose an action that fires again on later frames.
    StepSeconds(1.0f);
    EXPECT_EQ(shown, 1);
}

TEST_F(PopupTest, HideRunsItsActionWhenTheCloseClipEnds) {
    a->show(false, nullptr);
    StepSeconds(0.5f);
    // Drops the opening's sound and events so that the exact comparisons below see the close
    // alone.
    audio->oneShots.clear();
    events.clear();
    int hidden = 0;
    a->hide(false, [&] { ++hidden; });
    // The shared state is cleared as soon as hide is called, while IsShowing stays true until the
    // close clip has ended.
    EXPECT_FALSE(PopupAnimation::BackCallback);
    EXPECT_FALSE(PopupAnimation::isAnyPopupShowing);
    EXPECT_EQ(events, (std::vector<std::string>{"A:potentialHide", "A:hide"}));
    EXPECT_EQ(Played(), std::vector<std::string>{"Popup_Close"});
    Step();
    EXPECT_TRUE(a->IsShowing()) << "still fading out";
    EXPECT_EQ(hidden, 0);
    StepSeconds(scenekit::kPopupCloseTime + 0.05f);
    EXPECT_FALSE(a->IsShowing());
    EXPECT_EQ(hidden, 1);

    // A second round without a new action runs nothing.
    a->show(false, nullptr);
    StepSeconds(0.5f);
    a->hide(false);
    StepSeconds(0.5f);
    // Still 1: the action given to the first hide was used up and is not kept for the next one.
    EXPECT_EQ(hidden, 1);
}

TEST_F(PopupTest, ShowingWhileShowingOrHidingOnlyTakesTheBackAction) {
    a->show(false, nullptr);
    StepSeconds(0.5f);
    audio->oneShots.clear();
    events.clear();
    int back = 0;
    a->show(false, [&] { ++back; });
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Played().empty());
    ASSERT_TRUE(PopupAnimation::BackCallback);

    a->hide(false);
    // The hide above adds its own events and sound, so both lists are emptied before the show
    // under test.
    events.clear();
    audio->oneShots.clear();
    a->show(false, [&] { ++back; });  // still hiding
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Played().empty());
    StepSeconds(0.5f);
    EXPECT_FALSE(a->IsShowing()) << "a hiding popup still goes";

    // Hiding a hidden popup only clears the back action.
    a->hide(false);
    EXPECT_FALSE(PopupAnimation::BackCallback);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Played().empty());
}

TEST_F(PopupTest, OneFlagForAllPopupsAndSilencedSounds) {
    b->isIgnoreSoundOpen = true;
    b->isIgnoreSoundClose = true;
    a->show(false, nullptr);
    b->show(false, nullptr);
    StepSeconds(0.5f);
    b->hide(false);
    // The flag is a plain boolean, not a count: two shows set it to true twice and a single hide
    // makes it false. False therefore does not mean that no popup is up.
    EXPECT_FALSE(PopupAnimation::isAnyPopupShowing) << "cleared although A still shows";
    EXPECT_TRUE(a->IsShowing());
    EXPECT_EQ(Played(), std::vector<std::string>{"Popup_Open"});
}

TEST_F(PopupTest, AutoCompleteOfferPlaysItsSoundsAndLeavesBeforeActing) {
    auto* holder = engine::GameObject::Create("Auto Complete", &canvas->transform());
    auto* offer = holder->AddComponent<PopupAutoComplete>();
    offer->popup = a;
    Step();
    PopupAutoComplete::Active();
    EXPECT_EQ(Played(), (std::vector<std::string>{"Popup", "Popup_Open"}));
    StepSeconds(0.5f);
    offer->OnNo();
    // The list is not cleared in between, so it holds the whole run: the offer's own sound comes
    // before the popup's, both on opening and on closing.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Popup", "Popup_Open", "Btn_Clicked", "Popup_Close"}));
    StepSeconds(0.5f);
    EXPECT_FALSE(a->IsShowing());

    PopupAutoComplete::Active();
    StepSeconds(0.5f);
    offer->OnAutoComplete();
    EXPECT_TRUE(a->onHideComplete) << "auto-complete waits for the popup to go";
    StepSeconds(0.5f);
    EXPECT_FALSE(a->IsShowing());
    // The stored action is emptied once the popup has gone, so a later hide cannot run it again.
    EXPECT_FALSE(a->onHideComplete);
}

}  // namespace
