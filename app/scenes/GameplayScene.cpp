/*
 * Assembles the gameplay screen in code: the felt, the board template, the two bars, and the
 * popups that open over them. The builders create objects, store pointers to them in the screen
 * controller, and connect buttons through closures that test their handles before use. Whatever
 * the home screen may have made already, such as the camera, profile, sprite catalogue, effects
 * and settings popup, is looked up first and built only when absent. Build order matters: the
 * bottom bar comes after the popups it opens, and one popup reaches back to the hint button
 * through a shared slot filled last.
 */
#include "app/scenes/GameplayScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/art/ArtCatalogue.h"
#include "app/art/CardArt.h"
#include "app/scenes/GameResources.h"
#include "app/scenes/BoardArt.h"
#include "app/scenes/EndgamePopups.h"
#include "app/scenes/ScreenKit.h"
#include "app/scenes/BackKeys.h"
#include "app/scenes/Navigation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/settings/GameSettingsManager.h"
#include "screens/gameplay/GameplayBottomButtonsController.h"
#include "screens/gameplay/GameplayHintButtonController.h"
#include "screens/gameplay/GameplayNewGameUIController.h"
#include "screens/gameplay/GameplayOverlap.h"
#include "screens/gameplay/GameplayPivotController.h"
#include "screens/gameplay/GameplayShadowTextController.h"
#include "screens/gameplay/GameplayBoardHost.h"
#include "screens/gameplay/GameplayBoardFit.h"
#include "screens/home/HomeScene.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "screens/gameplay/GameplayScreenNavigation.h"
#include "screens/gameplay/GameplayTimeController.h"
#include "screens/gameplay/GameplayUndoButtonController.h"
#include "screens/gameplay/HowtoplayUIController.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/popups/PopupAutoComplete.h"
#include "screens/popups/PopupYouLose.h"
#include "screens/common/ScreenSound.h"
#include "screens/gameplay/SolitaireGameplayAutoButtonController.h"
#include "screens/gameplay/SolitaireGameplaySettingController.h"
#include "screens/gameplay/SolitaireGameplayStepController.h"
#include "screens/profile/UserProfile.h"
#include "engine/ads/AdOverlay.h"
#include "table/board/SolitaireGameplayController.h"
#include "app/scenes/EffectsSceneData.h"
#include "table/effects/SfxSolitaireManager.h"
#include "table/model/SolitairePlayingData.h"
#include "table/host/AllCardAndBg.h"
#include "table/views/SolitaireGameplayBackgroundController.h"
#include "services/ui/MainModuleWrapper.h"
#include "toolkit/FuncStr.h"
#include "toolkit/layout/FitResoHome.h"
#include "toolkit/layout/FitResoPlay.h"
#include "toolkit/base/Locator.h"
#include "toolkit/ui/AnchorPanelController.h"
#include "toolkit/ui/ScrollRectButtonController.h"
#include "toolkit/ui/ScrollRectChildScale.h"

using namespace engine;
using namespace scenekit;
using namespace uikit;

namespace {

// Bar heights in canvas units; the bottom one also enters the floor of the tableau, so the columns
// keep clear of a bar that changes height.
constexpr float kTopBarHeight = 200.0f;
constexpr float kBottomBarHeight = 220.0f;
// The banner ad's strip along the bottom of the screen; the bar stands on it.
constexpr float kBannerStrip = engine::ads::AdOverlay::kBannerHeight;
const Color kBarColor = Color::FromBytes(0x10, 0x15, 0x1C, 200);
const Color kInk = Color::FromBytes(0x1B, 0x1B, 0x1F);
const Color kSoft{1, 1, 1, 0.82f};

// Scales only the alpha byte, the fourth of each pixel, and leaves the colour as it is. The
// product is cut to a whole number, so 255 at 0.3 becomes 76. `alpha` must lie in 0 to 1, or the
// result no longer fits a byte.
engine::Image Faded(engine::Image image, float alpha) {
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = static_cast<uint8_t>(image.rgba[i] * alpha);
    return image;
}

// Makes a new sprite on each call; the bottom bar asks once for each of its six icons, so nothing
// is kept here.
std::shared_ptr<const Sprite> IconSprite(art::Icon icon) { return Sprite::FromImage(art::IconImage(icon), "Icon"); }

// A panel fades in and grows from 90 % whenever it is enabled.
std::shared_ptr<const ui::AnimatorController> PanelOpen() {
    // Built on the first call and shared after that. The clip holds no object pointers, only
    // paths, so one controller can serve several panels.
    static std::shared_ptr<const ui::AnimatorController> controller = [] {
        auto open = std::make_shared<ui::AnimClip>();
        open->name = "PanelOpen";
        // The empty path means the animated object itself, which needs a CanvasGroup for the alpha
        // to act on.
        open->tracks.push_back({"", ui::AnimProperty::Alpha, {{0, 0}, {0.16f, 1}}});
        // The path is the name PanelFace gives its object, so renaming that one would leave the
        // growth without a target. The scale overshoots to 1.02 at 0.16 and settles at 1 by 0.22.
        open->tracks.push_back({"Panel", ui::AnimProperty::Scale, {{0, 0.9f}, {0.16f, 1.02f}, {0.22f, 1}}, true});
        auto c = std::make_shared<ui::AnimatorController>();
        c->states = {{"Open", open}};
        return c;
    }();
    return controller;
}

// The hint button, once it finishes the game: "Lurch" gives it a short wobble, then it rests again;
// "Normal" cuts the wobble short. At rest it stands upright at its own size, however the wobble
// was left. A click stops the wobble even when there is none; that stop is taken at rest, so it
// cannot cut the next wobble short.
std::shared_ptr<const ui::AnimatorController> AutoButtonLurch() {
    static std::shared_ptr<const ui::AnimatorController> controller = [] {
        auto lurch = std::make_shared<ui::AnimClip>();
        lurch->name = "Lurch";
        // The swings shrink from -12 to 10, -7 and 4 degrees and end at 0 at 0.4, the same moment
        // the scale returns to 1, so the clip ends in the resting pose.
        lurch->tracks.push_back(
            {"", ui::AnimProperty::RotationZ, {{0, 0}, {0.08f, -12}, {0.16f, 10}, {0.24f, -7}, {0.32f, 4}, {0.4f, 0}}});
        lurch->tracks.push_back({"", ui::AnimProperty::Scale, {{0, 1}, {0.12f, 1.15f}, {0.4f, 1}}, true});
        auto rest = std::make_shared<ui::AnimClip>();
        rest->name = "Normal";
        rest->tracks.push_back({"", ui::AnimProperty::RotationZ, {{0, 0}}});
        rest->tracks.push_back({"", ui::AnimProperty::Scale, {{0, 1}}});
        auto c = std::make_shared<ui::AnimatorController>();
        c->states = {{"Normal", rest}, {"Lurch", lurch}};
        // An empty source state stands for any state. The last transition has no condition and
        // waits for the whole clip instead: a "Lurch" at rest starts the wobble, and after its 0.4
        // the button goes back to "Normal" by itself.
        c->transitions = {{"Normal", "Normal", {{"Normal", ui::AnimCondition::Mode::If}}},
                          {"", "Lurch", {{"Lurch", ui::AnimCondition::Mode::If}}},
                          {"", "Normal", {{"Normal", ui::AnimCondition::Mode::If}}},
                          {"Lurch", "Normal", {}, true, 1.0f}};
        c->defaultState = "Normal";
        return c;
    }();
    return controller;
}

// The rounded face of a panel, with its shadow, centred in `parent`.
GameObject* PanelFace(GameObject* parent, Vector2 size) {
    // The object is named "Panel" for the opening animation, which looks it up by that name. It
    // draws nothing itself; its children do, in the order they are added.
    auto* panel = Child(parent, "Panel", {0.5f, 0.5f}, {0, 0}, size);
    // Added before the face so that it lies behind it. It is 28 larger on each side and 14 lower,
    // so it shows 42 below the panel but only 14 above.
    auto* shadow = Child(panel, "Shadow", {0.5f, 0.5f}, {0, -14}, {size.x + 56, size.y + 56})->AddComponent<ui::Image>();
    shadow->sprite = MakeShadowSprite(32, 28);
    shadow->type = ui::Image::Type::Sliced;
    shadow->raycastTarget = false;
    // The face, unlike the shadow, still takes touches, so a tap on the panel does not fall
    // through to the dimmer behind it.
    auto* face = Fill(panel, "Face")->AddComponent<ui::Image>();
    face->sprite = MakeRoundedSprite(32, kWhite);
    face->type = ui::Image::Type::Sliced;
    face->color = kPanel;
    return panel;
}

// A popup like the standard one, with its own column of buttons: root (PopupAnimation, animator),
// dimmer, panel. Hidden.
struct ColumnPopup {
    // Both pointers refer into the same hierarchy: `animation` is on the popup's root, `panel` is
    // the child that buttons and labels are added to.
    PopupAnimation* animation = nullptr;
    GameObject* panel = nullptr;
};
ColumnPopup MakeColumnPopup(GameObject* parent, const std::string& name, const std::string& title, Vector2 size) {
    ColumnPopup p;
    p.animation = MakePopupRoot(parent, name);
    GameObject* root = &p.animation->gameObject();
    p.panel = PanelFace(root, size);
    Label(p.panel, "Title", title, 64, true, {0.5f, 1}, {0, -90}, {size.x - 80, 90});
    // Only the popup's root is hidden here. A holder around it is a separate object with its own
    // active state, which the builders below handle themselves.
    root->SetActive(false);
    return p;
}

// One control of the bottom bar: icon over caption; hint and undo carry a count badge.
struct BarButton {
    // `badge` stays null for a button made without a count, so it may be read only where the
    // button was made with one.
    ui::Button* button = nullptr;
    ui::Image* icon = nullptr;
    ui::Text* caption = nullptr;
    ui::Text* badge = nullptr;
};
BarButton MakeBarButton(GameObject* bar, const std::string& caption, std::shared_ptr<const Sprite> icon, float x,
                        bool withBadge) {
    BarButton b;
    // The caption doubles as the object's name. The button is 168 wide, which must stay below the
    // bar's step of 176 for neighbours not to touch.
    auto* go = Child(bar, caption, {0.5f, 0.5f}, {x, 0}, {168, 180});
    auto* face = go->AddComponent<ui::Image>();
    face->sprite = MakeRoundedSprite(28, kWhite);
    face->type = ui::Image::Type::Sliced;
    face->color = Color{1, 1, 1, 0.08f};
    // The button sits on the same object as its face; the icon and the badge disc refuse touches,
    // so they do not take the tap from it.
    b.button = go->AddComponent<ui::Button>();
    b.icon = Child(go, "Icon", {0.5f, 0.5f}, {0, 22}, {92, 92})->AddComponent<ui::Image>();
    b.icon->sprite = std::move(icon);
    b.icon->raycastTarget = false;
    b.caption = Label(go, "Caption", caption, 28, true, {0.5f, 0.5f}, {0, -56}, {168, 44});
    // Wrapping is off so that a longer caption, such as the one the screen swaps in for the hint
    // button, stays on one line.
    b.caption->wrap = false;
    if (withBadge) {
        // The badge is offset up and to the right, over the corner of the icon. Its radius of 33
        // is half its width of 66, which makes the rounded square a disc.
        auto* badge = Child(go, "Badge", {0.5f, 0.5f}, {52, 62}, {66, 66});
        auto* disc = badge->AddComponent<ui::Image>();
        disc->sprite = MakeRoundedSprite(33, kWhite);
        disc->color = kGold;
        disc->raycastTarget = false;
        b.badge = Label(badge, "Count", "0", 34, true, {0.5f, 0.5f}, {0, 0}, {66, 66}, kInk);
        b.badge->wrap = false;
    }
    return b;
}

// A full-width button of a panel's column, `row` rows below the title.
ui::Button* ColumnButton(GameObject* panel, const std::string& caption, Color fill, int row, float top,
                         std::function<void()> onClick) {
    // `top` is the y of row 0 and each row lies 150 lower: with -230, row 2 lands at -530. Buttons
    // 124 high leave 26 between rows. The caption is passed twice, as the object's name and as its
    // text.
    return RoundButton(panel, caption, caption, 48, fill, {0.5f, 1}, {0, top - static_cast<float>(row) * 150.0f},
                       {640, 124}, std::move(onClick));
}

// A bar across the whole width of the screen, hung from its top edge (the tall-screen patch
// lowers it under the frame) or standing on the banner's strip.
ui::RectTransform* Bar(GameObject* hud, const std::string& name, bool top, float height) {
    // The width of 0 is not a mistake in the size: once the anchors below span the parent from 0
    // to 1, it means no difference from the parent's width.
    auto* bar = Child(hud, name, {0.5f, top ? 1.0f : 0.0f}, {}, {0, height});
    auto* rect = bar->GetComponent<ui::RectTransform>();
    rect->anchorMin.x = 0;
    rect->anchorMax.x = 1;
    // The pivot lies on the same edge as the anchor, so the position measures from that edge and a
    // change of height grows the bar inward.
    rect->pivot = {0.5f, top ? 1.0f : 0.0f};
    rect->SetAnchoredPosition({0, top ? 0.0f : kBannerStrip});
    return rect;
}

ui::RectTransform* BuildTopBar(GameObject* hud, GameplaySceneController* screen) {
    auto* top = &Bar(hud, "Top Bar", true, kTopBarHeight)->gameObject();
    auto* back = top->AddComponent<ui::Image>();
    back->color = kBarColor;
    // The bar is only a backdrop, so it lets touches through to whatever lies under it.
    back->raycastTarget = false;
    screen->txtTypeGame = Label(top, "Mode", "CLASSIC", 60, true, {0.5f, 1}, {0, -62}, {1000, 80}, kGold);
    screen->txtTypeGame->gameObject().AddComponent<GameplayShadowTextController>();
    screen->txtScore = Label(top, "Score", "Score 0", 40, true, {0.5f, 0}, {-340, 56}, {340, 56});
    // The time and step controllers live on the bar and write into the labels given to them; the
    // screen keeps pointers to both so it can drive them. The texts here are placeholders.
    auto* time = top->AddComponent<GameplayTimeController>();
    time->TimeText = Label(top, "Time", "Time: 00:00", 40, true, {0.5f, 0}, {0, 56}, {340, 56});
    auto* step = top->AddComponent<SolitaireGameplayStepController>();
    step->ValueText = Label(top, "Moves", "Move: 0", 40, true, {0.5f, 0}, {340, 56}, {340, 56});
    screen->TimeUI = time;
    screen->StepUI = step;
    // The rectangle is handed back for the tall-screen layout patch, which moves this bar at the
    // end of the scene's build.
    return top->GetComponent<ui::RectTransform>();
}

GameplayNewGameUIController* BuildNewGamePanel(GameObject* popups) {
    auto* holder = Fill(popups, "New Game");
    // The group is what the opening animation fades, so it has to be on the same object as the
    // animator.
    holder->AddComponent<ui::CanvasGroup>();
    holder->AddComponent<ui::Animator>()->controller = PanelOpen();
    auto* panel = holder->AddComponent<GameplayNewGameUIController>();
    // A tap beside the panel closes it.
    auto* dimmer = Fill(holder, "Dimmer");
    // The image both darkens the board and gives the button an area to be tapped. It is added
    // before the panel's face, so it stays beneath it.
    dimmer->AddComponent<ui::Image>()->color = Color{0, 0, 0, 0.55f};
    dimmer->AddComponent<ui::Button>()->onClick.AddListener(Bind(panel, &GameplayNewGameUIController::Hide));

    auto* face = PanelFace(holder, {860, 760});
    Label(face, "Title", "New Game", 64, true, {0.5f, 1}, {0, -90}, {780, 90});
    // A star twinkles on the corner of the random deal while the panel is open.
    panel->sprDailyChallengeDecorated_1 = Sprite::FromImage(art::Star(), "Star");
    // The second picture is the same star at 30 % alpha; the controller gets both, and the image
    // below starts with the full one.
    panel->sprDailyChallengeDecorated_2 = Sprite::FromImage(Faded(art::Star(), 0.3f), "Star Faded");

    auto* random =
        ColumnButton(face, "Random Deal", kPrimary, 0, -230, Bind(panel, &GameplayNewGameUIController::OnRandomDeal));
    // Hung from the top right corner of the button and closed to touches, so a tap on the star
    // still presses the deal button.
    auto* star = Child(&random->gameObject(), "Twinkle", {1, 1}, {-14, -14}, {64, 64})->AddComponent<ui::Image>();
    star->sprite = panel->sprDailyChallengeDecorated_1;
    star->raycastTarget = false;
    panel->DailyChallengeImage = star;
    ColumnButton(face, "Replay", kSecondary, 1, -230, Bind(panel, &GameplayNewGameUIController::OnReplay));
    ColumnButton(face, "Quit Game", kDanger, 2, -230, Bind(panel, &GameplayNewGameUIController::OnQuit));
    ColumnButton(face, "Cancel", kSecondary, 3, -230, Bind(panel, &GameplayNewGameUIController::Hide));
    // This panel has no PopupAnimation, so it takes the plain detector at popup order. The
    // detector is on the holder and so follows its active state.
    BackKey(holder, kPopupBackOrder, Bind(panel, &GameplayNewGameUIController::Hide));
    // Left inactive until Show; enabling the holder is also what starts the opening animation.
    holder->SetActive(false);
    return panel;
}

HowtoplayUIController* BuildHowToPlay(GameObject* popups) {
    auto* holder = Fill(popups, "How To Play");
    auto* controller = holder->AddComponent<HowtoplayUIController>();
    ColumnPopup popup = MakeColumnPopup(holder, "Popup", "How to Play", {900, 1040});
    controller->popup = popup.animation;

    const char* pages[][2] = {
        {"The goal", "Build the four foundations up by suit, from Ace to King."},
        {"The tableau", "Move cards onto a card one higher of the other colour. Only a King may fill an "
                        "empty column. Drag a card, or tap it to send it where it fits."},
        {"The stock", "Tap the stock to turn one or three cards (see the settings). When the stock runs out, "
                      "tap it to turn the waste over again."},
        {"Help", "Hint shows a good move. Undo takes a move back. Once every card in the columns is face up, "
                 "the game can finish itself."},
    };
    // Must equal the number of rows in `pages`: the loop reads exactly this many, and the width of
    // the content is worked out from it.
    constexpr int kPages = 4;
    constexpr float kPageWidth = 780;
    // The pager: the pages, the arrows beside them and the dots under them. A swipe, an arrow or a
    // dot brings one page to the middle.
    auto* pager = Fill(popup.panel, "Pager");
    auto* view = Child(pager, "Pages", {0.5f, 0.5f}, {0, 40}, {kPageWidth, 640});
    view->AddComponent<ui::Image>()->color = Color{1, 1, 1, 0.0f};
    view->AddComponent<ui::Mask>();
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    // The content is four pages wide, 3120, and its centre lies at 1560 from the view's left edge,
    // so it starts flush with the view and shows the first page.
    auto* content = Child(view, "Content", {0, 0.5f}, {kPageWidth * kPages / 2, 0}, {kPageWidth * kPages, 640});
    scroll->content = content->GetComponent<ui::RectTransform>();
    // Pages move sideways only; an upward drag does not shift them.
    scroll->vertical = false;
    for (int i = 0; i < kPages; ++i) {
        // The half puts each page in the middle of its own 780 stretch: the centres are at 390,
        // 1170, 1950 and 2730 in the content.
        auto* page = Child(content, "Page", {0, 0.5f}, {kPageWidth * (static_cast<float>(i) + 0.5f), 0}, {kPageWidth, 640});
        Label(page, "Title", pages[i][0], 52, true, {0.5f, 1}, {0, -60}, {kPageWidth - 40, 80}, kGold);
        auto* body = Label(page, "Body", pages[i][1], 42, false, {0.5f, 1}, {0, -300}, {kPageWidth - 60, 360}, kSoft);
        body->alignment = TextAnchor::UpperCenter;
    }
    controller->scrollPanel = scroll;
    // Pages leaving the middle shrink a little and their titles fade.
    view->AddComponent<ScrollRectChildScale>()->scaleTo = 0.9f;
    view->AddComponent<ScrollRectChildTitleColor>()->scaleTo = 0.4f;

    auto* side = pager->AddComponent<ScrollRectButtonController>();
    side->scrollRect = scroll;
    side->clampIndex = 0;
    side->fastDragTime = 0.3f;
    side->fastDragVelocity = 600.0f;
    controller->SideButtonController = side;
    RoundButton(pager, "Left", "◀", 44, kSecondary, {0.5f, 0}, {-300, 260}, {110, 96}, nullptr);
    RoundButton(pager, "Right", "▶", 44, kSecondary, {0.5f, 0}, {300, 260}, {110, 96}, nullptr);

    auto* dots = Child(pager, "Dots", {0.5f, 0}, {0, 260}, {400, 64});
    auto* grid = dots->AddComponent<ui::GridLayout>();
    grid->cellSize = {64, 64};
    grid->spacing = {6, 0};
    grid->childAlignment = TextAnchor::MiddleCenter;
    grid->constraint = ui::GridLayout::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    auto* dot = Child(dots, "Dot", {0.5f, 0.5f}, {0, 0}, {64, 64});
    dot->AddComponent<ui::Image>()->color = Color{1, 1, 1, 0.0f};  // a finger-sized target
    dot->AddComponent<AnchorViewTileButton>();
    // The visible mark is smaller than the 64-unit target and refuses touches, so the tap goes to
    // the tile around it.
    Child(dot, "Mark", {0.5f, 0.5f}, {0, 0}, {26, 26})->AddComponent<ui::Image>()->raycastTarget = false;
    auto* marks = dots->AddComponent<AnchorPanelController>();
    marks->scrollRect = scroll;
    marks->activeSprite = RoundedPanelSprite(52, 52, 26, kGold);
    marks->inactiveSprite = RoundedPanelSprite(52, 52, 26, Color{1, 1, 1, 0.35f});
    Ref<PopupAnimation> anim(popup.animation);
    Ref<GameObject> self(holder);
    // Closing takes two steps: the popup plays its hide, and only then is the holder switched off.
    // Switching it off first would take the popup away in the middle of the hide.
    ui::Button* close = RoundButton(popup.panel, "Close", "Close", 48, kPrimary, {0.5f, 0}, {0, 100}, {420, 124}, [anim, self] {
        if (!anim) return;
        anim->hide(false, [self] {
            if (self) self->SetActive(false);
        });
    });
    Ref<ui::Button> closeRef(close);
    // Back presses the Close button rather than repeating its steps, so both ways of closing run
    // the same listeners.
    PopupBackKey(popup.animation, [closeRef] {
        if (closeRef) closeRef->onClick.Invoke();
    });
    // The holder is inactive as well as the popup inside it, so whoever opens the rules must
    // activate the holder before calling show.
    holder->SetActive(false);
    return controller;
}

SolitaireGameplaySettingController* BuildSettingsPanel(GameObject* popups, GameplaySceneController* screen,
                                                       HowtoplayUIController* howTo) {
    auto* holder = Fill(popups, "Game Settings");
    auto* settings = holder->AddComponent<SolitaireGameplaySettingController>();
    ColumnPopup popup = MakeColumnPopup(holder, "Popup", "Settings", {860, 1050});
    settings->popup = popup.animation;
    ColumnButton(popup.panel, "Continue", kPrimary, 0, -230, Bind(settings, &SolitaireGameplaySettingController::Continue));
    // Back does the same as Continue: it returns to the game and changes nothing.
    PopupBackKey(popup.animation, Bind(settings, &SolitaireGameplaySettingController::Continue));
    ColumnButton(popup.panel, "Retry", kSecondary, 1, -230, Bind(settings, &SolitaireGameplaySettingController::Retry));
    Ref<HowtoplayUIController> rules(howTo);
    ColumnButton(popup.panel, "How to Play", kSecondary, 2, -230, [rules] {
        if (!rules) return;
        // Order matters here: the rules are brought over this menu, their holder is made active,
        // and only then is the popup in it shown.
        rules->transform().SetAsLastSibling();
        rules->gameObject().SetActive(true);
        if (rules->popup) rules->popup->show(false, nullptr);
    });
    // Sound, draw, hand and themes: the settings popup, where the scene holds one.
    Ref<GameplaySceneController> driver(screen);
    // The button is kept in a variable because the listener below hides it when there is no
    // settings popup to open.
    ui::Button* options = ColumnButton(popup.panel, "Options", kSecondary, 3, -230, [driver] {
        if (driver) driver->SettingButton();
    });
    ui::Button* quit =
        ColumnButton(popup.panel, "Quit Game", kDanger, 4, -230, Bind(settings, &SolitaireGameplaySettingController::Quit));
    // Without a settings popup the column closes up.
    Ref<GameObject> optionsObject(&options->gameObject());
    Ref<ui::RectTransform> quitRect(quit->GetComponent<ui::RectTransform>());
    Ref<ui::RectTransform> panelRect(popup.panel->GetComponent<ui::RectTransform>());
    // Checked at each opening, since the settings manager can appear or go after this menu is
    // built. With options there are 5 rows: Quit sits at -830 and the panel is 1000 high. Without
    // them there are 4: Quit moves up to -680 and the panel is 850 high.
    popup.animation->popupEvent.onPotentialShow.AddListener([optionsObject, quitRect, panelRect] {
        GameSettingsManager* manager = CoreGame::Locator<GameSettingsManager>::Instance();
        const bool hasOptions = manager && manager->popupSetting;
        if (optionsObject) optionsObject->SetActive(hasOptions);
        const int rows = hasOptions ? 5 : 4;
        if (quitRect) quitRect->SetAnchoredPosition({0, -230.0f - static_cast<float>(rows - 1) * 150.0f});
        if (panelRect) panelRect->sizeDelta = {860, 250.0f + static_cast<float>(rows) * 150.0f};
    });
    holder->SetActive(false);
    return settings;
}

// Declining the offer points at the hint button, which now finishes the game.
void BuildAutoCompleteOffer(GameObject* popups, std::shared_ptr<Ref<SolitaireGameplayAutoButtonController>> hintLurch) {
    // The slot is shared and filled after this popup is built, because the hint button belongs to
    // the bottom bar, which is made last. The closure must keep the shared pointer; a copy of the
    // handle taken now would stay empty.
    auto* holder = Fill(popups, "Auto Complete");
    auto* offer = holder->AddComponent<PopupAutoComplete>();
    offer->navigation = scenes::Navigation();
    Popup popup = MakePopup(holder, "Popup", "Auto Complete", "Every card in the columns is face up. Finish the game for you?",
                            "Finish", kPrimary, "Not Now");
    offer->popup = popup.animation;
    // Back only closes the offer, without the wobble that follows the "Not Now" button.
    PopupBackKey(popup.animation, &PopupAutoComplete::Deactive);
    popup.primary->onClick.AddListener(Bind(offer, &PopupAutoComplete::OnAutoComplete));
    // The offer is closed first and the hint button wobbles after it. Exactly one click sound is
    // wanted, so it is played directly only when there is no button to wobble.
    popup.secondary->onClick.AddListener([hintLurch] {
        PopupAutoComplete::Deactive();
        // The wobble brings the click sound of the choice.
        if (*hintLurch) (*hintLurch)->Lurch();
        else PlayScreenSound(&Sounds::Btn_Clicked);
    });
}

void BuildLosePopup(GameObject* popups) {
    auto* holder = Fill(popups, "You Lose");
    auto* lose = holder->AddComponent<PopupYouLose>();
    lose->navigation = scenes::Navigation();
    Popup popup = MakePopup(holder, "Popup", "No More Moves", "There is no move left in this game.", "New Game",
                            kPrimary, "Undo");
    lose->popup = popup.animation;
    // Back closes it over the game, as it stands: no new game, nothing undone.
    Ref<PopupAnimation> anim(popup.animation);
    // Hides without a callback, so neither OnRetry nor OnUndo runs; those belong to the two
    // buttons alone.
    PopupBackKey(popup.animation, [anim] {
        if (anim) anim->hide(false);
    });
    popup.primary->onClick.AddListener(Bind(lose, &PopupYouLose::OnRetry));
    popup.secondary->onClick.AddListener(Bind(lose, &PopupYouLose::OnUndo));
}

// Asks before a game of another mode (or another stage) replaces the one saved game.
void BuildReplacePrompt(GameObject* popups, GameplaySceneController* screen) {
    Popup popup = MakePopup(popups, "Replace Game", "Start a New Game?",
                            "Your saved game will be replaced by this one and cannot come back.", "Start", kDanger,
                            "Cancel");
    Ref<PopupAnimation> anim(popup.animation);
    // Holds the one start request waiting for an answer. It is shared by the three closures below:
    // asking fills it, Start takes it out, Cancel empties it.
    auto pending = std::make_shared<std::function<void()>>();
    popup.primary->onClick.AddListener([anim, pending] {
        if (!anim) return;
        // The request is taken out before the hide begins, so it can run only once. A moved-from
        // std::function has no guaranteed state, which is why the slot is then set to null
        // explicitly.
        std::function<void()> start = std::move(*pending);
        *pending = nullptr;
        // The new game starts only when the popup has finished hiding. The test covers a slot that
        // was already empty when Start was pressed.
        anim->hide(false, [start] {
            if (start) start();
        });
    });
    // Dropping the request also frees what its closure captured, and no later press of Start can
    // revive it.
    popup.secondary->onClick.AddListener([anim, pending] {
        *pending = nullptr;
        if (anim) anim->hide(false);
    });
    // The screen calls this instead of starting at once. A second request replaces one still
    // unanswered, and if the popup is gone the request is dropped without running.
    screen->AskBeforeReplacing = [anim, pending](std::function<void()> start) {
        if (!anim) return;
        *pending = std::move(start);
        // Brought to the front at each opening, since other popups on this canvas may have been
        // moved up since it was built.
        anim->transform().SetAsLastSibling();
        anim->show(false, nullptr);
    };
}

// Asks before the back button leaves the game; the game is kept, and comes back unless another
// game is started first.
std::function<void()> BuildLeavePrompt(GameObject* popups, GameplaySceneController* screen) {
    Popup popup = MakePopup(popups, "Leave Game", "Leave Game?", "Your game is saved and comes back next time, unless you start another game first.",
                            "Leave", kDanger, "Stay");
    Ref<PopupAnimation> anim(popup.animation);
    Ref<GameplaySceneController> driver(screen);
    popup.primary->onClick.AddListener([anim, driver] {
        if (!anim) return;
        // The screen is left only after the prompt has closed; the handle is tested again because
        // the hide takes time.
        anim->hide(false, [driver] {
            if (driver) driver->OnBack();
        });
    });
    popup.secondary->onClick.AddListener([anim] {
        if (anim) anim->hide(false);
    });
    // The returned function only opens the prompt. It is used by both the back key and the Back
    // button, and does nothing while the board is not ready for play.
    return [anim, driver] {
        if (anim && driver && driver->IsSolitaireGameplayReady()) anim->show(false, nullptr);
    };
}

SolitaireGameplayAutoButtonController* BuildBottomBar(GameObject* hud, GameplaySceneController* screen,
                                                      GameplayNewGameUIController* newGame, std::function<void()> leave) {
    auto* bar = &Bar(hud, "Bottom Bar", false, kBottomBarHeight)->gameObject();
    auto* back = bar->AddComponent<ui::Image>();
    back->color = kBarColor;
    back->raycastTarget = false;
    // The bottom-buttons controller must already be on the screen when this runs; the caller adds
    // it before building this bar.
    if (screen->BottomButtons) screen->BottomButtons->BackgroundImage = back;

    // Six across: the reshuffle sits beside undo, the other way of changing the stock's order.
    const float step = 176.0f;
    // The multiples of the step are symmetric about 0, so the six centres fall at -440, -264, -88,
    // 88, 264 and 440, with 8 units between buttons 168 wide.
    BarButton newButton = MakeBarButton(bar, "New", IconSprite(art::Icon::NewGame), -2.5f * step, false);
    BarButton hint = MakeBarButton(bar, "Hint", IconSprite(art::Icon::Hint), -1.5f * step, true);
    BarButton undo = MakeBarButton(bar, "Undo", IconSprite(art::Icon::Undo), -0.5f * step, true);
    BarButton shuffle = MakeBarButton(bar, "Shuffle", IconSprite(art::Icon::Shuffle), 0.5f * step, false);
    BarButton settings = MakeBarButton(bar, "Settings", IconSprite(art::Icon::Settings), 1.5f * step, false);
    BarButton backButton = MakeBarButton(bar, "Back", IconSprite(art::Icon::Back), 2.5f * step, false);

    screen->NewGameButtonObject = newButton.button;
    screen->HintButtonObject = hint.button;
    screen->UndoButtonObject = undo.button;
    screen->SettingButtonObject = settings.button;
    screen->BackButtonObject = backButton.button;
    screen->ShuffleButtonObject = shuffle.button;
    // The hint button has two faces. The screen gets its image and caption along with both
    // pictures and both texts, so it can turn the button into "Finish" and back without building
    // another.
    screen->HintButtonImage = hint.icon;
    screen->SprBtnHint = hint.icon->sprite;
    screen->SprBtnAuto = Sprite::FromImage(art::Star(), "Auto");
    screen->HintButtonCaption = hint.caption;
    screen->TxtBtnHint = "Hint";
    screen->TxtBtnAuto = "Finish";

    Ref<GameplaySceneController> driver(screen);
    Ref<GameplayNewGameUIController> panel(newGame);
    // Readiness is asked at the click, not when the bar is built, so a tap before the board is
    // ready is ignored.
    newButton.button->onClick.AddListener([driver, panel] {
        if (driver && panel && driver->IsSolitaireGameplayReady()) panel->Show();
    });
    auto* hintCount = hint.button->gameObject().AddComponent<GameplayHintButtonController>();
    hintCount->txtcount = hint.badge;
    hintCount->gameplaySceneController = screen;
    // Sits on the hint button next to its count controller: one handles the number and the click,
    // the other only the wobble.
    auto* lurch = hint.button->gameObject().AddComponent<SolitaireGameplayAutoButtonController>();
    lurch->IsTestMode = false;
    lurch->button = hint.button;
    lurch->anim = hint.button->gameObject().AddComponent<ui::Animator>();
    lurch->anim->controller = AutoButtonLurch();
    // Added before the count controller's listener, so the wobble is told to stop before the
    // click's own action is asked for.
    hint.button->onClick.AddListener(Bind(lurch, &SolitaireGameplayAutoButtonController::StopLurch));
    // The base class is named explicitly because ButtonClicked is its member while the pointer is
    // of the derived type; the undo button below does the same.
    hint.button->onClick.AddListener(Bind<GameplayCountButtonController>(hintCount, &GameplayCountButtonController::ButtonClicked));
    auto* undoCount = undo.button->gameObject().AddComponent<GameplayUndoButtonController>();
    undoCount->txtcount = undo.badge;
    undoCount->gameplaySceneController = screen;
    undo.button->onClick.AddListener(Bind<GameplayCountButtonController>(undoCount, &GameplayCountButtonController::ButtonClicked));
    // OpenSettings is looked up when the button is pressed and may be empty, in which case the tap
    // does nothing.
    settings.button->onClick.AddListener([driver] {
        if (driver && driver->IsSolitaireGameplayReady() && driver->OpenSettings) driver->OpenSettings();
    });
    backButton.button->onClick.AddListener(std::move(leave));
    // The driver plays the reshuffle's sound, or the lock's while the auto-complete offer shows.
    shuffle.button->onClick.AddListener([driver] {
        if (driver && driver->IsSolitaireGameplayReady()) driver->Shuffle();
    });
    // Returned so the caller can fill the slot that the auto-complete offer has been holding.
    return lurch;
}

} // namespace

// Builds the whole screen in one pass, back to front: felt, board, bars, popups, then the layout
// patches that need finished objects to point at. It can run after the home screen or alone. The
// scene argument is unused, since objects are created through GameObject and the kit's helpers.
// Steps that read a pointer from `screen` must come after the step that sets it.
void BuildGameplayScene(Scene&) {
    // First, because it registers the art and sounds that later steps may load by name; a repeated
    // call returns at once.
    RegisterGameResources();
    EnsureTallScreenFrame();
    // Alone (tests, a run without the home screen) the scene brings what the board needs.
    GameObject* cameraObject = nullptr;
    // `cameraObject` stays null when a main camera exists, and further down that decides whether
    // the screen is given a scene camera of its own.
    if (!Camera::main()) cameraObject = MakeCamera();
    if (!CoreGame::Locator<UserProfile>::Instance())
        GameObject::Create("UserProfile")->AddComponent<UserProfile>()->navigation = scenes::Navigation();
    // Lives only for this call. The sprites made from it stay usable, as they do not refer back to
    // it.
    art::ArtCatalogue art;
    if (!AllCardAndBg::Instance()) scenes::BuildSpriteCatalogue(art);
    SfxSolitaireManager* effects = SfxSolitaireManager::Instance();
    if (!effects) effects = EffectsSceneData::BuildSfxSolitaireManager();

    // The felt in use, under everything the board draws and over the home screen; shown while a
    // game is on screen.
    auto* background = MakeCanvas("Gameplay Background", 1, true, "Background");

    auto* gameplay = GameObject::Create("Gameplay");
    auto* screen = gameplay->AddComponent<GameplaySceneController>();
    // The screens below this one (level selection, the settings, the popups) reach it through
    // the navigation; it reaches the home screen the same way.
    std::shared_ptr<ScreenNavigation> navigation = scenes::Navigation();
    // Registered on the shared navigation before the popups are built, which take that same
    // navigation for their own controllers.
    navigation->gameplay = std::make_shared<GameplayScreenNavigation>(screen);
    screen->navigation = navigation;
    // What the table reads of this screen and calls on it.
    auto host = std::make_shared<GameplayBoardHost>(screen);
    // One host serves the effects, the felt's view and the board template, so all three ask the
    // same screen. An effect manager left from before is pointed at this screen too.
    if (effects) effects->Host = host;
    auto* pivot = gameplay->AddComponent<GameplayPivotController>();
    screen->Pivot = pivot;
    pivot->GameplayPivot = &background->transform();
    // The felt starts hidden, and with it the back key that is attached to it further down;
    // showing the felt is what makes that key answer.
    background->SetActive(false);
    screen->imageBackgound = Felt(background);
    // The felt follows the background chosen in the settings.
    auto* backgroundView = background->AddComponent<SolitaireGameplayBackgroundController>();
    backgroundView->Host = host;
    // The view and the screen hold the same image, so a background chosen in the settings changes
    // the felt the screen shows.
    backgroundView->BackgroundImages.emplace_back(screen->imageBackgound.Get());
    screen->SolitairePrefab = BuildBoardTemplate(&gameplay->transform(), scenes::MakeBoardSprites(art));
    screen->SolitairePrefab->Host = host;
    // An empty parent for the board in play, kept apart from the template; the fit and the
    // tall-screen patch below both act on it.
    screen->SolitaireView = &GameObject::Create("SolitaireView", &gameplay->transform())->transform();
    auto* clamp = GameObject::Create("Tableau Clamp", &gameplay->transform());
    // The lowest point a column may reach, 10 above the bottom bar, counting up from -960 as the
    // bottom edge: the bar's 220 and the 10 give -730, plus the banner's height.
    const float floorY = -960 + kBannerStrip + kBottomBarHeight + 10;
    clamp->transform().localPosition = {0, floorY, 0};
    screen->TableuClamp = &clamp->transform();
    auto* fit = gameplay->AddComponent<GameplayBoardFit>();
    // The fit receives the same floor both as a transform and as a number, so the clamp can be
    // moved and its starting height is still known.
    fit->Board = screen->SolitaireView;
    fit->Floor = &clamp->transform();
    fit->FloorY = floorY;
    if (cameraObject) screen->SceneCamera = cameraObject->GetComponent<Camera>();

    // Canvas orders stack the scene: felt at 1, bars at 10, popups at 40. The gaps leave room for
    // other canvases in between.
    auto* canvas = MakeCanvas("Gameplay Canvas", 10);
    screen->CanvasUI = canvas;
    // The list of canvases belonging to this screen; the popup canvas is appended as soon as it
    // exists.
    screen->SceneCanvases = {background->GetComponent<ui::Canvas>(), canvas->GetComponent<ui::Canvas>()};

    // The play area the pivot sizes against the whole screen; nothing is laid out in it.
    pivot->Gameplay = canvas->GetComponent<ui::RectTransform>();
    auto* playArea = Fill(canvas, "Solitaire Area");
    pivot->Solitaires = {playArea->GetComponent<ui::RectTransform>()};
    pivot->PartPivot = &playArea->transform();

    // Despite its name this object carries the top bar as well as the bottom one. Its controller
    // must be added here, before the bottom bar is built and looks for it.
    auto* hud = Fill(canvas, "Bottom Buttons");
    pivot->ButtonBottomPivot = &hud->transform();
    screen->BottomButtons = hud->AddComponent<GameplayBottomButtonsController>();
    ui::RectTransform* topBar = BuildTopBar(hud, screen);

    // Placed on the canvas rather than among the bars, so hiding the bars does not hide it. It
    // stays off until the screen, which is given its object, turns it on.
    auto* skip = RoundButton(canvas, "Skip", "Skip", 44, kSecondary, {0.5f, 0}, {0, kBannerStrip + 110}, {300, 110},
                             Bind(screen, &GameplaySceneController::OnStopEffectWin));
    screen->StopEffectWinButtonObject = &skip->gameObject();
    skip->gameObject().SetActive(false);

    auto* popups = MakeCanvas("Gameplay Popups", 40);
    screen->SceneCanvases.push_back(popups->GetComponent<ui::Canvas>());
    GameplayNewGameUIController* newGame = BuildNewGamePanel(popups);
    // Built before the settings menu, which needs the rules' controller for its "How to Play"
    // button.
    HowtoplayUIController* howTo = BuildHowToPlay(popups);
    SolitaireGameplaySettingController* settings = BuildSettingsPanel(popups, screen, howTo);
    // Lifts the rules over the settings menu that opens them; popups built after this line still
    // land above both.
    howTo->transform().SetAsLastSibling();
    // An empty slot for now; the last builder supplies the hint button's controller.
    auto hintLurch = std::make_shared<Ref<SolitaireGameplayAutoButtonController>>();
    BuildAutoCompleteOffer(popups, hintLurch);
    BuildLosePopup(popups);
    scenes::BuildResultPopups(popups, screen);
    // The one settings popup of the game (home opens it too).
    GameSettingsManager* options = CoreGame::Locator<GameSettingsManager>::Instance();
    // Built here only if no manager is registered yet, so that home and gameplay never hold two
    // settings popups.
    if (!options) options = scenes::BuildSettingsPopup(popups);
    std::function<void()> leave = BuildLeavePrompt(popups, screen);
    BuildReplacePrompt(popups, screen);
    // Every popup over the board stops the play clock while it shows; the settings menu and the
    // rules count as panels already.
    for (PopupAnimation* popup : popups->GetComponentsInChildren<PopupAnimation>(true))
        if (!popup->GetComponentInParent<SolitaireGameplaySettingController>() &&
            !popup->GetComponentInParent<HowtoplayUIController>())
            popup->gameObject().AddComponent<GameplayOverlapCounter>();
    // So do the generic dialog and full-screen ads, which live outside this scene.
    gameplay->AddComponent<GameplayOverlayWatch>();
    // The screen opens the menu through a function, so it needs no pointer to the menu, and the
    // handle makes the call harmless once the menu is gone.
    Ref<SolitaireGameplaySettingController> settingsRef(settings);
    screen->OpenSettings = [settingsRef] {
        if (settingsRef) settingsRef->Show();
    };
    // Back during a game asks before leaving it; the felt is active only while a game shows.
    BackKey(background, kGameplayBackOrder, leave);
    *hintLurch = BuildBottomBar(hud, screen, newGame, std::move(leave));

    // The layout patches, after the board's own fit: the home screen's (which also reaches the
    // settings popup, made here), then this screen's.
    auto* homeFit = GameObject::Create("Fit Home")->AddComponent<FitResoHome>();
    // The home screen is optional: without it the patch has no full rectangle and still handles
    // the settings popup.
    if (HomeScene* home = CoreGame::Locator<HomeScene>::Instance(); home && home->groupControlButton)
        homeFit->fullRect = home->groupControlButton->GetComponent<ui::RectTransform>();
    if (options) {
        // The two popups are set only when present, since each is asked for its rectangle and a
        // null one could not be.
        if (options->popupSetting) homeFit->settingPopup = options->popupSetting->GetComponent<ui::RectTransform>();
        if (options->popupChoice) homeFit->settingSelection = options->popupChoice->GetComponent<ui::RectTransform>();
        homeFit->settingScrollView = options->choiceScrollView;
    }
    auto* playFit = GameObject::Create("Fit Play")->AddComponent<FitResoPlay>();
    // Moves the top bar and the board together, so the piles keep their distance from the bar on
    // tall screens.
    playFit->TopBar = topBar;
    playFit->Solitaire = screen->SolitaireView;
    // The hint and undo buttons offer a video through the generic dialog, made under this scene's
    // safe area on its first show.
    Script::KestrinModule::Scripts::MainModuleWrapper* dialog = Script::KestrinModule::Scripts::MainModuleWrapper::Build();
    // Both count controllers share a base class, so one search reaches hint and undo alike; `true`
    // includes inactive objects. It has to run after the bottom bar is built.
    for (auto* count : hud->GetComponentsInChildren<GameplayCountButtonController>(true)) count->dialog = dialog;
}
