// The paged scroll view: snapping after drags and flicks (injected pointer input), the side
// buttons, the page dots, the effects by distance and the change notifiers.

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Shapes.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "toolkit/ui/AnchorPanelController.h"
#include "toolkit/ui/ContentDimensionChangeCallBack.h"
#include "toolkit/ui/ScrollRectButtonController.h"
#include "toolkit/ui/ScrollRectChildScale.h"

using namespace engine;

namespace {

// Width of a page and of the view, so one page fills the view and neighbouring page centres lie
// exactly kPage apart.
constexpr float kPage = 800.0f;

// Builds a whole pager in code and drives it with injected clicks and drags. The pointers are
// borrowed from scene objects and are set anew by each Build, so they refer to the latest pager.
// Step counts turn into times at 60 frames a second.
class ScrollKit : public UiFixture {
protected:
    // A pager of `pages` pages kPage wide: "Pager" holds the view (pages, dots' parent "Dots" with
    // `dots` dots) and its "Left" / "Right" buttons. Woken once built, as scene data is.
    void Build(int pages, int dots = 1, int clamp = 0) {
        Instantiate([&] {
            auto* canvas = MakeCanvas();
            auto* pager = GameObject::Create("Pager", &canvas->transform());
            pager->AddComponent<ui::RectTransform>()->sizeDelta = {kPage, 1200};
            auto* view = MakeImage("View", pager, {0, 0}, {kPage, 600});
            scroll = view->gameObject().AddComponent<ui::ScrollRect>();
            scroll->vertical = false;
            auto* content = GameObject::Create("Content", &view->transform());
            auto* crt = content->AddComponent<ui::RectTransform>();
            // With anchors and pivot on the left edge, content at x = 0 has page 0 centred and x =
            // -kPage * i centres page i. Tests that set the content position by hand rely on this.
            crt->anchorMin = crt->anchorMax = crt->pivot = {0, 0.5f};
            crt->sizeDelta = {kPage * static_cast<float>(pages), 600};
            crt->SetAnchoredPosition({0, 0});
            scroll->content = crt;
            for (int i = 0; i < pages; ++i) {
                auto* page = MakeImage("Page", content, {}, {kPage, 600});
                auto* prt = page->GetComponent<ui::RectTransform>();
                prt->anchorMin = prt->anchorMax = {0, 0.5f};
                // Page centres count from the content's left edge: 400, 1200, 2000 and so on. The
                // extra half page puts page 0 flush with that edge.
                prt->SetAnchoredPosition({kPage * (static_cast<float>(i) + 0.5f), 0});
                auto* title = MakeImage("Title", &page->gameObject(), {0, 200}, {400, 80});
                title->gameObject().AddComponent<ui::Text>();
                // Keeps the title from catching pointer presses that belong to the page under it.
                title->raycastTarget = false;
            }
            MakeButton("Left", pager, {-300, -450}, &leftClicks);
            MakeButton("Right", pager, {300, -450}, &rightClicks);
            controller = pager->AddComponent<ScrollRectButtonController>();
            controller->scrollRect = scroll;
            controller->clampIndex = clamp;

            auto* dotsGo = GameObject::Create("Dots", &pager->transform());
            dotsGo->AddComponent<ui::RectTransform>()->SetAnchoredPosition({0, -350});
            for (int i = 0; i < dots; ++i) {
                auto* dot = MakeImage("Dot", dotsGo, {0, 0}, {60, 60});
                dot->gameObject().AddComponent<AnchorViewTileButton>();
                MakeImage("Mark", &dot->gameObject(), {0, 0}, {40, 40})->raycastTarget = false;
            }
            panel = dotsGo->AddComponent<AnchorPanelController>();
            panel->scrollRect = scroll;
            panel->activeSprite = on;
            panel->inactiveSprite = off;
            return canvas;
        });
        Step(2);
    }

    // The index of the centred page and how far its centre is from the view's.
    int Centred() const { return controller->childID(controller->getMidChild()); }
    float CentreError() const {
        Transform* page = controller->getMidChild();
        return std::fabs(scrollkit::CentreX(scroll->transform()) - scrollkit::CentreX(*page));
    }
    // Ninety frames are 1.5 s, well beyond the 0.25 s scroll the tests ask for.
    void Settle() { Step(90); }

    // Drags from the view's centre by `dx` reference units in `frames` equal steps, then lets go.
    void Drag(float dx, int frames) {
        Vector2 at{0, 0};
        app.input().InjectMouseMove(ToScreen(at));
        app.input().InjectMouseDown(0, ToScreen(at));
        // The press gets a frame of its own at the centre, so the movement that follows is
        // measured from there.
        Step();
        for (int i = 1; i <= frames; ++i) {
            // Worked out from the whole distance each time rather than summed, so the last step
            // lands on dx. A drag of -300 over 40 frames moves 7.5 units a frame; -120 over 3
            // frames moves 40.
            at.x = dx * static_cast<float>(i) / static_cast<float>(frames);
            app.input().InjectMouseMove(ToScreen(at));
            Step();
        }
        app.input().InjectMouseUp(0, ToScreen(at));
        Step();
    }

    // Reads each dot's first child, the "Mark" image, and compares sprites by pointer. A dot built
    // without that child would break the lookup.
    std::vector<bool> ActiveDots() const {
        std::vector<bool> states;
        Transform& dots = panel->transform();
        for (int i = 0; i < dots.childCount(); ++i)
            states.push_back(dots.GetChild(i)->GetChild(0)->gameObject().GetComponent<ui::Image>()->sprite == on);
        return states;
    }

    // Two separate sprite objects, since the active state is told by identity and not by how the
    // sprite looks.
    std::shared_ptr<const Sprite> on = MakeRoundedSprite(16, {1, 1, 1, 1});
    std::shared_ptr<const Sprite> off = MakeRoundedSprite(16, {1, 1, 1, 0.3f});
    ui::ScrollRect* scroll = nullptr;
    ScrollRectButtonController* controller = nullptr;
    AnchorPanelController* panel = nullptr;
    int leftClicks = 0, rightClicks = 0;
};

// The allowed pages run from clamp to count - 1 - clamp. With 5 pages and clamp 1 that is 1 to 3,
// so 7 gives 3 and -3 gives 1. With 2 pages and clamp 2 the range would be 2 to -1, which is
// empty, so the answer is -1, as it is with no pages at all.
TEST(ScrollKitTarget, ClampingKeepsTheTargetInsideTheAllowedPages) {
    struct Case {
        int index, count, clamp, want;
    } cases[] = {
        {7, 5, 0, 4},  {-3, 5, 0, 0}, {2, 5, 0, 2}, {5, 5, 0, 4}, {7, 5, 1, 3}, {-3, 5, 1, 1},
        {4, 5, 1, 3},  {0, 1, 0, 0},  {3, 0, 0, -1},
        {0, 2, 2, -1},  // no page is far enough from both ends
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollRectButtonController::TargetIndex(c.index, c.count, c.clamp), c.want)
            << c.index << " of " << c.count << ", clamp " << c.clamp;
}

// The cases share one pager and run on from each other, visiting pages 4, 0, 3, 1 and 2. Each must
// end on a different page from the one before, or the check for a scroll still under way would
// fail.
TEST_F(ScrollKit, SetMidChildScrollsThePageToTheMiddle) {
    struct Case {
        int clamp, index, want;
    } cases[] = {{0, 7, 4}, {0, -3, 0}, {1, 7, 3}, {1, -3, 1}, {0, 2, 2}};
    Build(5);
    for (const Case& c : cases) {
        controller->clampIndex = c.clamp;
        controller->setMidChild(c.index, 0.25f);
        // Five frames are about 0.08 s, a third of the 0.25 s scroll, so the page must still be
        // off centre.
        Step(5);
        EXPECT_NE(CentreError(), 0.0f) << "the scroll takes its time";
        Settle();
        EXPECT_EQ(Centred(), c.want) << "clamp " << c.clamp << ", index " << c.index;
        EXPECT_LT(CentreError(), 0.5f);
    }
}

TEST_F(ScrollKit, NearestPageAndItsIndex) {
    Build(3);
    EXPECT_EQ(Centred(), 0);
    // Half a page right is as near page 1 as page 0: the lower index wins.
    EXPECT_EQ(controller->childID(controller->getChild(kPage / 2)), 0);
    // At 401 units page 0 is 401 away and page 1 only 399, so the tie is broken.
    EXPECT_EQ(controller->childID(controller->getChild(kPage / 2 + 1)), 1);
    // A point far beyond the content still gives the nearest page, here the last.
    EXPECT_EQ(controller->childID(controller->getChild(10 * kPage)), 2);
    EXPECT_EQ(controller->childID(&controller->transform()), -1);
    EXPECT_EQ(controller->childID(nullptr), -1);
}

// The presses visit pages 0, 1, 2, 2 and 1. The click counters also count the presses at the ends,
// which shows that the buttons stay live there and only the page stays put.
TEST_F(ScrollKit, SideButtonsTurnOnePageAndStopAtTheEnds) {
    Build(3);
    auto press = [&](Vector2 at) {
        Click(at);
        Settle();
    };
    press({-300, -450});  // Left on the first page
    EXPECT_EQ(Centred(), 0);
    press({300, -450});
    EXPECT_EQ(Centred(), 1);
    press({300, -450});
    press({300, -450});  // Right on the last page
    EXPECT_EQ(Centred(), 2);
    EXPECT_LT(CentreError(), 0.5f);
    press({-300, -450});
    EXPECT_EQ(Centred(), 1);
    EXPECT_EQ(leftClicks, 2);
    EXPECT_EQ(rightClicks, 3);
}

// Snapping goes by distance unless the drag is a flick. From page 1, -300 is 0.375 of a page and
// springs back, while -500 is 0.625 and turns it. A flick of 120 is only 0.15 of a page but takes
// 3 frames, so it turns one page. The long drag of -1700 covers 2.125 pages and lands on page 2.
TEST_F(ScrollKit, ADragSnapsToTheNearestPageAndAFlickTurnsOne) {
    struct Case {
        const char* what;
        int from;
        float dx;
        int frames;
        int want;
    } cases[] = {
        {"slow drag short of half a page springs back", 1, -300, 40, 1},
        {"slow drag past half a page turns it", 1, -500, 40, 2},
        {"slow drag back past half a page", 1, 500, 40, 0},
        {"short fast flick left turns one page", 1, -120, 3, 2},
        {"short fast flick right turns one page", 1, 120, 3, 0},
        {"flick past the first page stays on it", 0, 120, 3, 0},
        {"flick past the last page stays on it", 3, -120, 3, 3},
        {"a long drag over two pages lands on the nearest", 0, -1700, 40, 2},
    };
    Build(4);
    for (const Case& c : cases) {
        // Each case sets its own starting page, so one that ends wrongly does not shift the next.
        controller->setMidChild(c.from, 0);
        Settle();
        ASSERT_EQ(Centred(), c.from) << c.what;
        Drag(c.dx, c.frames);
        Settle();
        EXPECT_EQ(Centred(), c.want) << c.what;
        EXPECT_LT(CentreError(), 0.5f) << c.what;
    }
}

// The drag runs at 600 units a second, far above the lowered limit of 50, and 0.15 of a page is
// too short to turn it by distance. Staying on page 0 therefore depends on the time limit alone.
TEST_F(ScrollKit, ASlowShortDragIsNoFlick) {
    Build(3);
    controller->fastDragTime = 0.1f;
    controller->fastDragVelocity = 50;  // only the time tells it from a flick
    Drag(-120, 12);  // 0.2 s: too long for a flick
    Settle();
    EXPECT_EQ(Centred(), 0);
}

// Covers too many dots, too few, and the right number: surplus ones must go and lacking ones must
// be made, leaving one per page.
TEST_F(ScrollKit, DotsMatchThePagesAndFollowTheCentredOne) {
    struct Case {
        int dots, pages;
    } cases[] = {{4, 2}, {1, 3}, {3, 3}};
    for (const Case& c : cases) {
        Build(c.pages, c.dots);
        EXPECT_EQ(panel->transform().childCount(), c.pages) << c.dots << " dots, " << c.pages << " pages";
        Step(70);  // the settling looks
        std::vector<bool> want(static_cast<size_t>(c.pages), false);
        want[0] = true;
        EXPECT_EQ(ActiveDots(), want);
    }
}

TEST_F(ScrollKit, DotsShowTheCentredPageAndAPressCentresItsPage) {
    Build(4, 1);
    Step(70);
    controller->nextContent(1);
    Settle();
    EXPECT_EQ(ActiveDots(), (std::vector<bool>{false, true, false, false}));

    // Press the last dot (the dots are laid over each other here; move it aside first).
    Transform* dot = panel->transform().GetChild(3);
    dot->gameObject().GetComponent<ui::RectTransform>()->SetAnchoredPosition({200, 0});
    // The dots' parent sits at y = -350, so a dot shifted by 200 is pressed at {200, -350}.
    Click({200, -350});
    Settle();
    EXPECT_EQ(Centred(), 3);
    EXPECT_EQ(ActiveDots(), (std::vector<bool>{false, false, false, true}));

    // Dots added after the first ones started still centre their own page.
    panel->setNumberOfTile(5);
    Step(2);
    Transform* extra = panel->transform().GetChild(4);
    extra->gameObject().GetComponent<ui::RectTransform>()->SetAnchoredPosition({-200, 0});
    panel->transform().GetChild(1)->gameObject().GetComponent<ui::RectTransform>()->SetAnchoredPosition({-200, 0});
    // Were dot 1 to take the press instead, page 1 would be centred, so the check below also tells
    // which dot was hit.
    Click({-200, -350});  // dot 4 lies over dot 1 and takes the press
    Settle();
    EXPECT_EQ(Centred(), 3) << "dot 4 has no page; the last allowed one is centred";
}

// The distance is divided by the half-width and its sign ignored. At 300 of 400 the ratio is 0.75,
// halfway between 0.5 and 1, so the value is halfway from 1 to 0.5, which is 0.75. Beyond a ratio
// of 1 the value stays at 0.5.
TEST(ScrollKitEffect, ValueByDistance) {
    ScrollRectChildScale effect;  // scaleFrom 1, scaleTo 0.5, from 0.5 to 1 half-widths
    const float h = 400;
    struct Case {
        float distance, want;
    } cases[] = {{0, 1}, {200, 1}, {-200, 1}, {300, 0.75f}, {-300, 0.75f}, {400, 0.5f}, {2000, 0.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(effect.Value(c.distance, h), c.want) << c.distance;
}

TEST_F(ScrollKit, PagesShrinkAndTheirTitlesFadeAwayFromTheMiddle) {
    Build(3);
    scroll->gameObject().AddComponent<ScrollRectChildScale>();
    scroll->gameObject().AddComponent<ScrollRectChildTitleColor>();
    Step(2);
    Transform& content = scroll->content->transform();
    auto titleAlpha = [&](int i) {
        return content.GetChild(i)->GetChild(0)->gameObject().GetComponent<ui::Text>()->color.a;
    };
    EXPECT_FLOAT_EQ(content.GetChild(0)->localScale.x, 1.0f);
    // Page 1 is a full page away, 800 units or two half-widths, so it is already at the far value.
    EXPECT_FLOAT_EQ(content.GetChild(1)->localScale.y, 0.5f);
    EXPECT_FLOAT_EQ(titleAlpha(0), 1.0f);
    EXPECT_FLOAT_EQ(titleAlpha(1), 0.5f);

    // Three quarters of a page along, page 1 is 0.25 pages (r = 0.5) from the middle.
    scroll->content->SetAnchoredPosition({-0.75f * kPage, 0});
    Step(2);
    EXPECT_FLOAT_EQ(content.GetChild(1)->localScale.x, 1.0f);
    // Page 0 is now 600 units off, a ratio of 1.5, which is past the end of the range.
    EXPECT_NEAR(content.GetChild(0)->localScale.x, 0.5f, 1e-4);
    EXPECT_NEAR(titleAlpha(0), 0.5f, 1e-4);

    // A page that changes size is recomputed too, without a scroll.
    content.GetChild(2)->localScale = {3, 3, 3};
    // The scale of 3 set by hand would survive if nothing ran, so finding 0.5 afterwards proves
    // the new height set off a recompute.
    content.GetChild(2)->gameObject().GetComponent<ui::RectTransform>()->sizeDelta = {kPage, 500};
    Step(2);
    EXPECT_FLOAT_EQ(content.GetChild(2)->localScale.x, 0.5f);
}

TEST_F(ScrollKit, PositionNotifierRaisesOnItsFirstFrameAndOnEveryMove) {
    auto* canvas = MakeCanvas();
    auto* go = GameObject::Create("Watched", &canvas->transform());
    auto* watch = go->AddComponent<ContentPositionChangeCallBack>();
    // NaN equals no number, so no real position can match the starting value and the first frame
    // counts as a change.
    EXPECT_TRUE(std::isnan(watch->lastPosition.x));
    int raised = 0;
    watch->onChange.AddListener([&](ContentPositionChangeCallBack* who) {
        EXPECT_EQ(who, watch);
        ++raised;
    });
    Step();
    EXPECT_EQ(raised, 1);
    Step(3);
    EXPECT_EQ(raised, 1);
    // Moving along z alone is enough; a comparison of x and y only would miss it.
    go->transform().localPosition.z = 1;
    Step();
    EXPECT_EQ(raised, 2);

    auto* sized = MakeImage("Sized", canvas, {}, {100, 100});
    auto* dimension = sized->gameObject().AddComponent<ContentDimensionChangeCallBack>();
    int resized = 0;
    dimension->onChange.AddListener([&] { ++resized; });
    // Lets the size notifier make its own first-frame raise, the 1 that the next check expects to
    // stay unchanged.
    Step(2);
    sized->GetComponent<ui::RectTransform>()->SetAnchoredPosition({50, 0});
    Step();
    EXPECT_EQ(resized, 1) << "a move is no change of size";
    // Only the height changes, so one differing side has to be enough to raise.
    sized->GetComponent<ui::RectTransform>()->sizeDelta = {100, 120};
    Step();
    EXPECT_EQ(resized, 2);
}

}  // namespace
