// The layout pivot's play-area move, at once and as a tween, the stored-deal reader, and the hint
// button's wobble once it finishes the game.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/gameplay/GameplayPivotController.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/popups/PopupAutoComplete.h"
#include "screens/gameplay/SolitaireGameplayAutoButtonController.h"
#include "tests/screens/gameplay/GameplayFixture.h"
#include "tests/table/model/TablePosition.h"
#include "toolkit/base/Locator.h"

namespace gameplay_test {
namespace {

using engine::ui::RectTransform;

// Runs the built gameplay scene and compares what it shows with values worked out by hand. The
// pivot tests move the play area, then check its height and offset against a fraction of the
// Gameplay rect's height, midway and after the end. The stored-deal test registers a text
// resource, has the driver read it, and looks at the lists and picks that result. The wobble tests
// need a started, settled classic game first, and then read the animator's state and the button's
// rotation. Scene time moves by Step, so every animated result is checked after stepping far
// enough.
class PivotTest : public GameplayFixture {
protected:
    GameplayPivotController* Pivot() const { return Driver()->Pivot.Get(); }
    // front() needs a non-empty list, which is why the first test asserts that before anything
    // calls this.
    RectTransform* Area() const { return Pivot()->Solitaires.front().Get(); }
    float ScreenHeight() const { return Pivot()->Gameplay->rect().height; }
};

TEST_F(PivotTest, MovePivotSizesThePlayAreaAtOnceOrAlongItsTween) {
    ASSERT_TRUE(Pivot() && Pivot()->Gameplay && !Pivot()->Solitaires.empty());
    const float H = ScreenHeight();
    ASSERT_GT(H, 0.0f);
    const auto linear = engine::AnimationCurve::Linear(0, 0, 1, 1);
    struct Case {
        float toY;
        float duration;
    };
    // Zero and negative durations must both land within the call and leave no moveAction; the
    // positive ones cover shrinking by different amounts and speeds.
    for (Case c : std::vector<Case>{{0.75f, 0.0f}, {0.5f, -1.0f}, {0.6f, 0.5f}, {0.9f, 0.2f}}) {
        SCOPED_TRACE(testing::Message() << "toY " << c.toY << " duration " << c.duration);
        Pivot()->MovePivot(1.0f, 0.0f, linear); // start from the whole screen
        const float fromHeight = Area()->rect().height;
        const float fromY = Area()->anchoredPosition().y;
        const float x = Area()->anchoredPosition().x;
        Pivot()->MovePivot(c.toY, c.duration, linear);
        const float toHeight = H * c.toY;
        // The offset is half the height lost: with H = 1000 and toY = 0.75 the height is 750 and y
        // is -125.
        const float toY = (toHeight - H) / 2;
        if (c.duration > 0) {
            ASSERT_TRUE(Pivot()->moveAction);
            Step(c.duration / 2);
            // A tenth of the travel is allowed because whole frames need not land exactly on the
            // midpoint: from H to 0.6H the middle is 0.8H, give or take 0.04H.
            EXPECT_NEAR(Area()->rect().height, (fromHeight + toHeight) / 2, std::abs(fromHeight - toHeight) * 0.1f);
            EXPECT_NEAR(Area()->anchoredPosition().y, (fromY + toY) / 2, std::abs(fromY - toY) * 0.1f + 0.01f);
            // With the half already stepped this makes one and a half durations, so the tween is
            // past its end and must have cleared moveAction.
            Step(c.duration);
        }
        EXPECT_FALSE(Pivot()->moveAction);
        EXPECT_NEAR(Area()->rect().height, toHeight, 0.01f);
        EXPECT_NEAR(Area()->anchoredPosition().y, toY, 0.01f);
        EXPECT_NEAR(Area()->anchoredPosition().x, x, 0.01f);
    }
}

TEST_F(PivotTest, TheTransformFormMovesToThatTransformsShareOfTheScreen) {
    const auto linear = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Vector3 corners[4];
    Pivot()->Gameplay->GetWorldCorners(corners);
    auto* mark = engine::GameObject::Create("Mark");
    // A quarter of the way up from corner 0 to corner 1: with edges at -4 and 4 the mark sits at
    // -2, which should give a share of 0.25.
    mark->transform().SetPosition({0, corners[0].y + (corners[1].y - corners[0].y) * 0.25f, 0});
    const float H = ScreenHeight();

    Pivot()->MovePivot(mark->transform(), 0.0f, linear);
    EXPECT_NEAR(Area()->rect().height, H * 0.25f, 0.01f);
    EXPECT_NEAR(Area()->anchoredPosition().y, (H * 0.25f - H) / 2, 0.01f);

    // A second move takes over from a running one: only its end values stand.
    Pivot()->MovePivot(0.8f, 1.0f, linear);
    Step(0.3f);
    Pivot()->MovePivot(mark->transform(), 0.4f, linear);
    Step(0.6f);
    EXPECT_FALSE(Pivot()->moveAction);
    EXPECT_NEAR(Area()->rect().height, H * 0.25f, 0.01f);
    // Goes beyond the first move's one-second length, so a first tween still alive would by now
    // have pulled the height to 0.8 H.
    Step(1.0f);
    EXPECT_NEAR(Area()->rect().height, H * 0.25f, 0.01f);
}

using StoredDealsTest = GameplayFixture;

TEST_F(StoredDealsTest, DealsSortByTheirSolutionAndBrokenLinesAreSkipped) {
    GameplaySceneController* driver = Driver();
    auto stored = [](std::shared_ptr<const std::string> text) {
        // The loader captures the shared pointer by value, so the text lives as long as the loader
        // does.
        engine::Resources<std::string>::Register(GameplaySceneController::kStoredDeals, [text] { return text; });
    };
    // An "a" separates the fields: yes or no, a number, the cards. 99 and 100 sit on either side
    // of the easy limit, 199 is already hard, and 200 ends up in none of the four lists. The other
    // lines lack fields, have a non-number, or are empty.
    stored(std::make_shared<const std::string>("yesa99aEASY\nyesa100aNORM\nyesa199aHARD\nyesa200aLONG\nnoa0aOPEN\n"
                                               "yes\nyesaxaBAD\n\nyesa5aLAST"));
    driver->ReadFileStage();
    auto cards = [](const std::vector<GameplaySceneController::StageFile>& list) {
        std::vector<std::string> out;
        for (auto& d : list) out.push_back(d.cards);
        return out;
    };
    EXPECT_EQ(cards(driver->easyStages), std::vector<std::string>{"EASY"}); // the last line is no deal
    EXPECT_EQ(cards(driver->normalStages), std::vector<std::string>{"NORM"});
    EXPECT_EQ(cards(driver->hardStages), std::vector<std::string>{"HARD"});
    EXPECT_EQ(cards(driver->unsolvedStages), std::vector<std::string>{"OPEN"});
    // Each list holds one deal, so the pick is certain. The argument is on another scale than the
    // stored number: 399 still gives a hard deal.
    EXPECT_EQ(driver->GetStage(0), "EASY");
    EXPECT_EQ(driver->GetStage(150), "NORM");
    EXPECT_EQ(driver->GetStage(399), "HARD");
    EXPECT_EQ(driver->GetStage(900), "OPEN");

    stored(nullptr); // nothing stored: no deal rather than a crash
    driver->ReadFileStage();
    // The same call gave EASY above, so this also shows that a new read drops the earlier deals.
    EXPECT_EQ(driver->GetStage(0), "");
}

class LurchTest : public GameplayFixture {
protected:
    SolitaireGameplayAutoButtonController* AutoButton() const {
        return Driver()->HintButtonObject->gameObject().GetComponent<SolitaireGameplayAutoButtonController>();
    }
    engine::ui::Animator* Anim() const { return AutoButton()->anim.Get(); }
    float Angle() const { return AutoButton()->transform().localEulerAngles.z; }
};

TEST_F(LurchTest, LurchWobblesTheButtonUntilStopLurchPutsItAtRest) {
    GameplaySceneController::SetMode(GameMode::CLASSIC);
    Driver()->StartMiniGameplay();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(AutoButton() && Anim());
    EXPECT_EQ(Anim()->currentState(), "Normal");

    AutoButton()->Lurch();
    Step(0.1f);
    EXPECT_EQ(Anim()->currentState(), "Lurch");
    EXPECT_GT(std::abs(Angle()), 1.0f);
    // Stopped in mid-swing, so rotation and scale must be put back rather than left where the
    // animation had them.
    AutoButton()->StopLurch();
    Step(kFrame);
    EXPECT_EQ(Anim()->currentState(), "Normal");
    EXPECT_FLOAT_EQ(Angle(), 0.0f);
    EXPECT_FLOAT_EQ(AutoButton()->transform().localScale.x, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(Angle(), 0.0f); // nothing of the wobble comes back

    // Left alone, the wobble ends at rest by itself.
    AutoButton()->Lurch();
    Step(1.0f);
    EXPECT_EQ(Anim()->currentState(), "Normal");
    EXPECT_NEAR(Angle(), 0.0f, 0.01f);
    EXPECT_NEAR(AutoButton()->transform().localScale.x, 1.0f, 0.01f);
}

TEST_F(LurchTest, DecliningTheOfferWobblesTheHintButtonAndItsClickStopsIt) {
    GameplaySceneController::SetMode(GameMode::CLASSIC);
    Driver()->StartMiniGameplay();
    ASSERT_TRUE(Settle());
    CloseAds();
    // The ace is already on its foundation, so the 2 and then the 3 can follow with nothing in the
    // way: a position that can finish itself.
    table_test::Arrange(*Game(), "t0: 3H\nt1: 2H\nf0: AH");
    // Arrange changes the game data, so the view is brought in line before the driver judges the
    // position.
    Board()->UpdateView();
    Driver()->UpdateAutoButton();
    auto* offer = PopupAutoComplete::_instance.Get();
    ASSERT_TRUE(offer);
    ASSERT_TRUE(StepUntil([&] { return offer->popup->IsShowing(); }, 2.0f));
    Step(0.5f);
    engine::ui::Button* notNow = nullptr;
    for (auto* b : offer->gameObject().GetComponentsInChildren<engine::ui::Button>())
        if (b->GetComponentInChildren<engine::ui::Text>(true)->text == "Not Now") notNow = b;
    ASSERT_TRUE(notNow);
    notNow->onClick.Invoke();
    Step(0.1f);
    EXPECT_EQ(Anim()->currentState(), "Lurch");
    EXPECT_TRUE(StepUntil([&] { return !offer->popup->IsShowing(); }, 2.0f));

    // Started afresh because the first wobble may have run out while the offer closed; the check
    // below would then pass without the click doing anything.
    AutoButton()->Lurch();
    Step(0.1f);
    Driver()->HintButtonObject->onClick.Invoke();
    Step(kFrame);
    EXPECT_NE(Anim()->currentState(), "Lurch");
}

} // namespace
} // namespace gameplay_test
