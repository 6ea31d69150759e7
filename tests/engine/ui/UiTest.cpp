/*
 * Builds small UI trees in code, runs them for some frames and checks what layout, input and
 * drawing make of them. A typical test creates a canvas, hangs objects below it, lets Step take up
 * the changes and the injected input, then reads listener counters, rectangle corners or the
 * renderer's draw list. Positions are in reference units with the origin at the centre of a 1080
 * by 1920 canvas and y upwards; ToScreen turns them into window positions for injected input. The
 * text tests also look into the TextRenderer that labels share.
 */
#include "tests/engine/ui/UiFixture.h"

#include <set>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace engine::ui;

namespace {
using UiTest = UiFixture;

// Sums the area of an item's triangles, each half the cross product of two edges, so a test can
// tell how much of an image is filled without knowing how it was cut up. The absolute value makes
// the winding order irrelevant, and triangles that overlap count twice. The vertices must be a
// plain list in threes. A 100 by 100 square of two triangles gives 5000 + 5000.
float Area(const DrawList& list, const DrawItem& item) {
    float a = 0;
    for (uint32_t i = 0; i < item.vertexCount; i += 3) {
        const DrawVertex& p = list.vertices[item.firstVertex + i];
        const DrawVertex& q = list.vertices[item.firstVertex + i + 1];
        const DrawVertex& r = list.vertices[item.firstVertex + i + 2];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    }
    return a;
}
}  // namespace

// No frame is run in this test: corners and positions are read straight after each change, so
// layout has to be worked out on demand and not in the next Step.
TEST_F(UiTest, AnchorsPivotAndOffsetsAtReferenceSize) {
    auto* canvas = MakeCanvas();
    auto* panelGo = GameObject::Create("Panel", &canvas->transform());
    auto* panel = panelGo->AddComponent<RectTransform>();
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 0.5f};
    panel->SetOffsetMin({24, 24});
    panel->SetOffsetMax({-24, -24});
    // The anchors span the full width and the lower half, 1080 by 960, and the offsets take 24 off
    // each side: 1080 - 48 = 1032 and 960 - 48 = 912.
    EXPECT_EQ(panel->rect().size(), Vector2(1032, 912));
    Vector3 c[4];
    panel->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, -516, 1e-3);  // lower-left: 24 in from the screen's edge
    EXPECT_NEAR(c[0].y, -936, 1e-3);
    // The upper anchor is at half the canvas height, which is y = 0, so the panel's top edge lies
    // 24 below the centre.
    EXPECT_NEAR(c[2].y, -24, 1e-3);

    // A top-right badge: anchored to the corner, pivot on its own corner.
    auto* badgeGo = GameObject::Create("Badge", &panelGo->transform());
    auto* badge = badgeGo->AddComponent<RectTransform>();
    badge->anchorMin = badge->anchorMax = {1, 1};
    badge->pivot = {1, 1};
    badge->sizeDelta = {96, 96};
    badge->SetAnchoredPosition({-10, -10});
    badge->GetWorldCorners(c);
    // The panel's right edge is at 540 - 24 = 516 and its top at -24. The badge hangs by its own
    // upper-right corner, so the anchored position shifts exactly that corner.
    EXPECT_NEAR(c[2].x, 516 - 10, 1e-3);
    EXPECT_NEAR(c[2].y, -24 - 10, 1e-3);
    // With both anchors on one point and the pivot at the upper right, the size extends only left
    // and down, so offsetMax equals the anchored position.
    EXPECT_EQ(badge->offsetMax(), Vector2(-10, -10));

    // Resizing the parent keeps the badge on its corner.
    panel->SetOffsetMax({-124, -24});
    badge->GetWorldCorners(c);
    // The parent's right edge is now 540 - 124 = 416, while the badge's own numbers were not
    // touched.
    EXPECT_NEAR(c[2].x, 416 - 10, 1e-3);

    // Moving the Transform (as a tween does) moves the layout too.
    badgeGo->transform().localPosition.x -= 50;
    EXPECT_EQ(badge->anchoredPosition(), Vector2(-60, -10));
}

TEST_F(UiTest, ClicksLandOnTheSamePixelsInAnyWindowShape) {
    auto* canvas = MakeCanvas();
    int clicks = 0;
    auto* b = MakeButton("Corner", canvas, {0, 0}, &clicks);
    auto* rt = b->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    rt->SetAnchoredPosition({-24, -24});
    Step();
    // The canvas covers the whole window, so the button keeps to the window's corner.
    for (auto [w, h] : {std::pair{540, 960}, {1080, 1080}, {400, 1200}, {540, 1170}}) {
        // The four shapes cover the reference ratio, a wider window and two taller ones. 540x960
        // gives a view of 1080 by 1920 at scale 0.5; 1080x1080 gives 1920 by 1920 at 0.5625;
        // 400x1200 gives 1080 by 3240.
        Screen::SetSize(w, h);
        const Viewport vp = Viewport::Current();
        const float right = vp.viewWidth / 2, top = vp.viewHeight / 2;
        EXPECT_NEAR(vp.ViewToScreenX(right - 24), w - 24 * vp.scale, 1e-3);
        EXPECT_NEAR(vp.ViewToScreenY(top - 24), h - 24 * vp.scale, 1e-3);
        // In a window wider than 9:16 the height stays 1920, and 1920 * 9 / 16 = 1080; in a taller
        // one the width itself is 1080. The smaller of the two is therefore 1080 in either case.
        EXPECT_FLOAT_EQ(std::min(vp.viewWidth, vp.viewHeight * 9 / 16), 1080) << "the reference width or height is kept";
        clicks = 0;
        Click({right - 24 - 100, top - 24 - 50});  // the button's centre
        EXPECT_EQ(clicks, 1) << w << "x" << h;
        // The button is 100 high, so its lower edge is 100 below its top; this point is 150 below
        // and misses it by 50.
        Click({right - 24 - 100, top - 24 - 150});  // just below it
        EXPECT_EQ(clicks, 1) << w << "x" << h;
    }
}

TEST_F(UiTest, CanvasGroupsAndInactiveParentsDecideWhoGetsTheClick) {
    auto* canvas = MakeCanvas();
    int below = 0, above = 0;
    // Both buttons sit at the centre, and the popup is created later under the same canvas, so its
    // button lies on top and a click at the origin has to choose between them.
    MakeButton("Below", canvas, {0, 0}, &below);
    auto* popup = GameObject::Create("Popup", &canvas->transform());
    popup->AddComponent<RectTransform>()->Stretch();
    auto* group = popup->AddComponent<CanvasGroup>();
    auto* top = MakeButton("Above", popup, {0, 0}, &above);
    Step();

    Click({0, 0});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    group->blocksRaycasts = false;  // the pointer passes through the whole popup
    Click({0, 0});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    group->blocksRaycasts = true;
    group->interactable = false;  // hit, but not clickable: nothing below gets it either
    Click({0, 0});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    EXPECT_FALSE(top->IsInteractable());
    // The disabled tint has to come from the group alone, since the button's own interactable flag
    // was never changed.
    EXPECT_EQ(top->GetComponent<Graphic>()->stateTint, top->colors.disabledColor);

    // A child group that ignores its parents is clickable again.
    auto* inner = top->gameObject().AddComponent<CanvasGroup>();
    // The outer group still has interactable set to false; the inner one stops the search upwards,
    // so only its own settings count for this button.
    inner->ignoreParentGroups = true;
    Click({0, 0});
    EXPECT_EQ(above, 2);

    // Switching off the parent takes the button out of hit testing although the button itself was
    // not switched off, so the click reaches the one below.
    popup->SetActive(false);
    Click({0, 0});
    EXPECT_EQ(above, 2);
    EXPECT_EQ(below, 2);
}

TEST_F(UiTest, ButtonNeedsInteractablePressAndReleaseOnIt) {
    auto* canvas = MakeCanvas();
    int clicks = 0;
    auto* b = MakeButton("Button", canvas, {0, 0}, &clicks);
    Step();
    b->SetInteractable(false);
    Click({0, 0});
    // Press is the click made from code. It obeys the same flag as the pointer, so neither this
    // call nor the click before it may count.
    b->Press();
    EXPECT_EQ(clicks, 0);
    b->SetInteractable(true);
    b->Press();
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released elsewhere: no click, and the pressed tint goes away.
    app.input().InjectMouseDown(0, ToScreen({0, 0}));
    // The button is held down over this frame, which is what lets the pressed tint be seen before
    // the pointer leaves.
    Step();
    EXPECT_EQ(b->GetComponent<Graphic>()->stateTint, b->colors.pressedColor);
    app.input().InjectMouseMove(ToScreen({400, 400}));
    app.input().InjectMouseUp(0, ToScreen({400, 400}));
    Step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->GetComponent<Graphic>()->stateTint, b->colors.normalColor);

    // A touch clicks as the mouse does; the topmost of two overlapping buttons takes it.
    int front = 0;
    // This button reaches from x = -50 to 150 and the first one from -100 to 100, so a touch at x
    // = 40 is inside both and only the order decides.
    MakeButton("Front", canvas, {50, 0}, &front);
    Step();
    app.input().InjectTouch(0, TouchPhase::Began, ToScreen({40, 0}));
    Step();
    app.input().InjectTouch(0, TouchPhase::Ended, ToScreen({40, 0}));
    Step(2);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DraggingAScrollViewScrollsAndCancelsTheClick) {
    auto* canvas = MakeCanvas();
    auto* view = MakeImage("View", canvas, {0, 0}, {600, 400});
    view->gameObject().AddComponent<Mask>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    auto* content = GameObject::Create("Content", &view->transform());
    auto* crt = content->AddComponent<RectTransform>();
    // The content hangs by its left edge from the view's left edge, so x = 0 shows its start, and
    // negative values move it left to show what lies further right.
    crt->anchorMin = crt->anchorMax = {0, 0.5f};
    crt->pivot = {0, 0.5f};
    crt->sizeDelta = {1800, 400};
    crt->SetAnchoredPosition({0, 0});
    scroll->content = crt;
    scroll->vertical = false;
    int clicks = 0;
    auto* item = MakeButton("Item", content, {0, 0}, &clicks);
    auto* irt = item->GetComponent<RectTransform>();
    irt->anchorMin = irt->anchorMax = {0, 0.5f};
    // The view's left edge is at -300, so the item's centre is at -300 + 150 = -150, where the
    // drag begins.
    irt->SetAnchoredPosition({150, 0});
    Step();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);

    // Drag left by 300 reference pixels over a few frames.
    Vector2 p = ToScreen({-150, 0});
    app.input().InjectMouseMove(p);
    app.input().InjectMouseDown(0, p);
    Step();
    // Six moves of 50, each with a frame of its own, so that the scroll view sees a drag with a
    // speed and not a single jump.
    for (int i = 1; i <= 6; ++i) {
        app.input().InjectMouseMove(ToScreen({-150.0f - 50 * i, 0}));
        Step();
    }
    EXPECT_NEAR(crt->anchoredPosition().x, -300, 1.0f);  // the content follows the pointer
    // The content is 1800 wide and the view 600, which leaves 1200 to scroll; 300 of it is a
    // quarter.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 300.0f / 1200.0f, 0.01f);
    // The item has moved along with the content and its centre is now at -450 too, so the release
    // is over the item's own place. It is the drag, not a miss, that has to cancel the click.
    app.input().InjectMouseUp(0, ToScreen({-450, 0}));
    Step();
    EXPECT_EQ(clicks, 0);
    // Inertia carries it further, then it stops.
    Step(400);
    EXPECT_LT(crt->anchoredPosition().x, -300);
    // The comparison is exact: the speed has to be set to zero in the end and not merely fade
    // towards it.
    EXPECT_EQ(scroll->velocity.x, 0);

    scroll->SetHorizontalNormalizedPosition(1.0f);
    // Position 1 is the far end, the whole range of 1800 - 600 = 1200 to the left.
    EXPECT_NEAR(crt->anchoredPosition().x, -1200, 1e-2);
    Step();
    // Content under the mask is clipped to the view.
    const DrawItem* it = renderer->drawList().Find("Item");
    ASSERT_TRUE(it);
    EXPECT_TRUE(it->clipped);
    // The clip rectangle is as wide as the view that carries the mask, not as wide as the content.
    EXPECT_NEAR(it->clip.width, 600, 1e-2);
}

TEST_F(UiTest, TogglesFlipAndGroupsKeepOneOn) {
    auto* canvas = MakeCanvas();
    auto* groupGo = GameObject::Create("Group", &canvas->transform());
    groupGo->AddComponent<RectTransform>()->Stretch();
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    // Sized before the loop because the listeners keep a reference to it and count into their own
    // slot.
    std::vector<int> changes(2);
    for (int i = 0; i < 2; ++i) {
        BuildScope scope;
        auto* img = MakeImage("T" + std::to_string(i), groupGo, {i * 300.0f, 0}, {200, 100});
        auto* check = MakeImage("Check", &img->gameObject(), {0, 0}, {50, 50});
        auto* t = img->gameObject().AddComponent<Toggle>();
        t->graphic = check;
        t->group = group;
        t->isOnInitial = i == 0;
        // The index is captured by value, since the loop variable is gone by the time a click
        // calls the listener.
        t->onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
        toggles.push_back(t);
    }
    Step();
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[1]->isOn());
    Click({300, 0});
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // One click gives one notice to each toggle, one for going on and one for being switched off
    // by the group. Taking up the initial state in the first frame gave none.
    EXPECT_EQ(changes, (std::vector<int>{1, 1}));
    int checks = 0;  // only the checkmark of the toggle that is on shows
    for (auto& item : renderer->drawList().items) checks += item.objectName == "Check";
    EXPECT_EQ(checks, 1);
    Click({300, 0});  // the last one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
}

TEST_F(UiTest, InputFieldTakesTypedTextWhileFocused) {
    auto* canvas = MakeCanvas();
    InputField* field = nullptr;
    Text* label = nullptr;
    {
        BuildScope scope;
        auto* img = MakeImage("Name", canvas, {0, 0}, {600, 100});
        auto* textGo = GameObject::Create("Text", &img->transform());
        textGo->AddComponent<RectTransform>()->Stretch();
        label = textGo->AddComponent<Text>();
        field = img->gameObject().AddComponent<InputField>();
        field->textComponent = label;
        field->characterLimit = 8;
    }
    std::vector<std::string> ended;
    // Collects every notice and not just the last one, so the check below also fails if the end of
    // the edit is reported twice.
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    Step();
    app.input().InjectText("ignored");
    Step();
    EXPECT_EQ(field->text(), "");
    Click({0, 0});
    EXPECT_TRUE(field->isFocused());
    app.input().InjectText("Zoë Smith the third");
    Step();
    // The letter ë takes two bytes in UTF-8, so these eight characters are nine bytes. A limit
    // counted in bytes would have stopped one letter earlier.
    EXPECT_EQ(field->text(), "Zoë Smit");  // eight characters, not bytes
    app.input().InjectKey(KeyCode::Backspace, true);
    Step();
    app.input().InjectKey(KeyCode::Backspace, false);
    Step();
    EXPECT_EQ(field->text(), "Zoë Smi");
    // Losing the focus is what ends the edit; while typing and deleting went on, no notice was
    // due.
    Click({0, 500});  // elsewhere
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zoë Smi"}));
    EXPECT_EQ(label->text, "Zoë Smi");
    field->contentType = InputField::ContentType::Password;
    Step();
    // One star for each of the seven characters left, not for the eight bytes. The label is
    // rewritten in the next frame, hence the Step.
    EXPECT_EQ(label->text, "*******");
}

TEST_F(UiTest, PointerTriggerRunsEveryEntryOfItsKind) {
    auto* canvas = MakeCanvas();
    auto* img = MakeImage("Pad", canvas, {0, 0}, {300, 300});
    auto* trigger = img->gameObject().AddComponent<PointerTrigger>();
    std::vector<std::string> log;
    trigger->Add(EventTriggerType::PointerDown, [&](PointerEventData&) { log.push_back("down"); });
    trigger->Add(EventTriggerType::PointerDown, [&](PointerEventData&) { log.push_back("down2"); });
    trigger->Add(EventTriggerType::PointerUp, [&](PointerEventData&) { log.push_back("up"); });
    trigger->Add(EventTriggerType::PointerClick, [&](PointerEventData&) { log.push_back("click"); });
    trigger->Add(EventTriggerType::PointerEnter, [&](PointerEventData&) { log.push_back("enter"); });
    trigger->Add(EventTriggerType::PointerExit, [&](PointerEventData&) { log.push_back("exit"); });
    Step();
    Click({0, 0});
    // The pointer still rests on the pad after the click, so the exit entry runs only once it
    // moves away.
    app.input().InjectMouseMove(ToScreen({500, 900}));
    Step();
    // Two entries of the same kind both run, in the order they were added, and the click comes
    // after the release.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "down2", "up", "click", "exit"}));

    // A press on nothing of the UI (a card on the board) is the world's until released: dragged
    // over the pad it lights nothing up, and released there it is over the pad but clicks nothing.
    log.clear();
    app.input().InjectMouseDown(0, ToScreen({500, 900}));
    Step();
    // The pad reaches from y = -150 to 150, so only the last of these positions is over it, with
    // the button still down.
    for (float y : {600.0f, 300.0f, 0.0f}) {
        app.input().InjectMouseMove(ToScreen({0, y}));
        Step();
    }
    EXPECT_TRUE(log.empty());
    app.input().InjectMouseUp(0, ToScreen({0, 0}));
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter"}));
}

TEST_F(UiTest, ImageFillsAndTextDraw) {
    auto* canvas = MakeCanvas();
    auto* bar = MakeImage("Bar", canvas, {0, 0}, {400, 100});
    bar->type = ui::Image::Type::Filled;
    bar->fillMethod = ui::Image::FillMethod::Horizontal;
    bar->fillAmount = 0.25f;
    auto* clock = MakeImage("Clock", canvas, {0, 300}, {200, 200});
    clock->type = ui::Image::Type::Filled;
    // The fill method stays at its default here; 0.375 of 200 by 200 is 15000.
    clock->fillAmount = 0.375f;
    auto* ghost = MakeImage("Ghost", canvas, {0, -300}, {200, 200});
    ghost->color.a = 0;
    auto* textGo = GameObject::Create("Caption", &canvas->transform());
    textGo->AddComponent<RectTransform>()->sizeDelta = {800, 100};
    auto* text = textGo->AddComponent<Text>();
    text->text = "Klondike";
    Step();
    const DrawList& list = renderer->drawList();
    ASSERT_TRUE(list.Find("Bar"));
    // A quarter of the bar is 100 by 100, so its triangles have to add up to 10000.
    EXPECT_NEAR(Area(list, *list.Find("Bar")), 400 * 100 * 0.25f, 1);
    EXPECT_NEAR(Area(list, *list.Find("Clock")), 200 * 200 * 0.375f, 1);
    EXPECT_FALSE(list.Find("Ghost"));  // invisible: not drawn, yet still a raycast target
    int clicks = 0;
    // The button is added only after the first frame was drawn, so the click also shows that a
    // component added late takes part in input.
    ghost->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Click({0, -300});
    EXPECT_EQ(clicks, 1);
    const DrawItem* caption = list.Find("Caption");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text, "Klondike");
    ASSERT_TRUE(caption->texture);
    EXPECT_GT(caption->texture->width(), 50);
}

// A label whose text keeps changing (a clock) leaves none of its old values in the shared cache;
// one whose on-screen scale moves every frame (a popup opening) makes no picture per frame, and
// once the scale rests it is drawn crisp at that scale.
TEST_F(UiTest, ALabelMakesNoPicturePerValueNorPerFrameOfAZoom) {
    // The cache is shared by all labels, so it is emptied first to keep blocks left by other tests
    // out of the count.
    TextRenderer::Shared().ClearCache();
    auto* canvas = MakeCanvas();
    auto* clockGo = GameObject::Create("Clock", &canvas->transform());
    clockGo->AddComponent<RectTransform>()->sizeDelta = {400, 80};
    auto* clock = clockGo->AddComponent<Text>();
    clock->text = "Time: 00:00";
    Step();
    // Counted once the first value has been drawn. If old values stayed, the hundred changes below
    // would each add to it.
    const size_t kept = TextRenderer::Shared().CachedBlocks();
    for (int i = 1; i <= 100; ++i) {
        // Seconds are padded to two digits and the fixed 0 pads the minutes: i = 5 gives 00:05,
        // and i = 100 gives 100 / 60 = 1 and 100 % 60 = 40, so 01:40.
        clock->text = "Time: 0" + std::to_string(i / 60) + ":" + (i % 60 < 10 ? "0" : "") + std::to_string(i % 60);
        Step();
    }
    EXPECT_EQ(TextRenderer::Shared().CachedBlocks(), kept);
    ASSERT_TRUE(renderer->drawList().Find("Clock"));
    EXPECT_EQ(renderer->drawList().Find("Clock")->text, "Time: 01:40");

    auto* popup = GameObject::Create("Popup", &canvas->transform());
    popup->AddComponent<RectTransform>()->sizeDelta = {600, 400};
    auto* titleGo = GameObject::Create("Title", &popup->transform());
    titleGo->AddComponent<RectTransform>()->sizeDelta = {500, 100};
    titleGo->AddComponent<Text>()->text = "Settings";
    std::set<const Texture*> pictures;
    for (int f = 0; f <= 20; ++f) {
        // Runs from 0.05 at f = 0 to exactly 1 at f = 20 in steps of 0.0475, so the scale differs
        // in every frame.
        const float k = 0.05f + 0.95f * static_cast<float>(f) / 20.0f;
        popup->transform().localScale = {k, k, 1};
        Step();
        ASSERT_TRUE(renderer->drawList().Find("Title"));
        pictures.insert(renderer->drawList().Find("Title")->texture.get());
    }
    // One more frame at an unchanged scale, in which the label is at rest and could be given a new
    // picture.
    Step();
    pictures.insert(renderer->drawList().Find("Title")->texture.get());
    EXPECT_EQ(pictures.size(), 1u) << "the picture made at the resting size is stretched";
    const int full = renderer->drawList().Find("Title")->texture->width();
    popup->transform().localScale = {0.5f, 0.5f, 1};
    // The first frame sees the scale change and the second finds it at rest, when the picture is
    // made again at about half the width. The tolerance leaves room for rounding and margins.
    Step(2);
    EXPECT_NEAR(renderer->drawList().Find("Title")->texture->width(), full / 2.0, 3.0);
}

TEST_F(UiTest, TextFromOutsideIsCutToItsLabelWithAnEllipsis) {
    auto* canvas = MakeCanvas();
    auto* go = GameObject::Create("Name", &canvas->transform());
    go->AddComponent<RectTransform>()->sizeDelta = {600, 64};
    auto* label = go->AddComponent<Text>();
    label->fontSize = 40;
    label->ellipsis = true;
    const std::string ellipsis = "\xE2\x80\xA6";
    struct Case {
        std::string text;
        bool cut;
        bool fillsTheWidth = true;  // cut as late as the width allows
    };
    const Case cases[] = {
        {"Short name", false},
        {std::string(5000, 'W'), true},
        {[] {  // two-byte letters: never split in the middle
             std::string s;
             for (int i = 0; i < 2000; ++i) s += "\xC3\xA9";
             return s;
         }(),
         true},
        {"first line\nsecond line", true, false},
    };
    for (const Case& c : cases) {
        label->text = c.text;
        Step();
        const DrawItem* item = renderer->drawList().Find("Name");
        ASSERT_TRUE(item);
        EXPECT_EQ(label->text, c.text) << "the text itself stays whole";
        if (!c.cut) {
            EXPECT_EQ(item->text, c.text);
            continue;
        }
        const std::string& shown = item->text;
        ASSERT_GE(shown.size(), ellipsis.size());
        // The size check above has to come first: with fewer bytes than the ellipsis has, the
        // unsigned subtraction would wrap round and substr would throw.
        EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
        // Compares all that stands before the ellipsis with the same number of bytes at the start
        // of the source text.
        EXPECT_EQ(c.text.compare(0, shown.size() - ellipsis.size(), shown, 0, shown.size() - ellipsis.size()), 0)
            << "a start of the text";
        EXPECT_LE(TextRenderer::Shared().Measure(shown, 40, false).first, 600.5f);
        if (c.fillsTheWidth) {
            // The label is 600 wide, so a cut text has to fill more than 500 of it. The two-line
            // case is exempt, as it is cut at the line break long before the width runs out.
            EXPECT_GT(TextRenderer::Shared().Measure(shown, 40, false).first, 500.0f) << "and no shorter than it must be";
        }
        EXPECT_LE(item->texture ? item->texture->height() : 0, 2 * 64) << "on one line";
    }
}

TEST_F(UiTest, GridLaysChildrenOutFromItsCorner) {
    auto* canvas = MakeCanvas();
    auto* gridGo = GameObject::Create("Grid", &canvas->transform());
    auto* grt = gridGo->AddComponent<RectTransform>();
    grt->sizeDelta = {500, 500};
    auto* grid = gridGo->AddComponent<GridLayout>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 20};
    grid->padding = {5, 5, 5, 5};
    grid->constraint = GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i) {
        auto* c = GameObject::Create("C" + std::to_string(i), &gridGo->transform());
        cells.push_back(c->AddComponent<RectTransform>());
    }
    Step();
    Vector3 corners[4];
    cells[0]->GetWorldCorners(corners);
    // The grid is 500 by 500 around the origin, so its upper-left corner is at (-250, 250), and
    // the padding of 5 moves the first cell to (-245, 245).
    EXPECT_NEAR(corners[1].x, -245, 1e-3);  // upper-left corner inside the padding
    EXPECT_NEAR(corners[1].y, 245, 1e-3);
    cells[5]->GetWorldCorners(corners);  // second row, second column
    // With four columns index 5 is row 1, column 1. One column further is 100 + 10 = 110 to the
    // right, and one row further is 100 + 20 = 120 down.
    EXPECT_NEAR(corners[1].x, -245 + 110, 1e-3);
    EXPECT_NEAR(corners[1].y, 245 - 120, 1e-3);
}
